/*
 * Enters the user interface's component types into the registry it is given, each under a string
 * equal to its class name. It keeps no state, and one call does all the work, so it has to run
 * before anything looks these names up in that registry.
 */
#include "engine/ui/register_ui.h"

#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/drag_mover.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Engine {

// Every component type of this folder, a base type before the types built on it.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<Graphic>("Graphic");
    // The second type argument names the base type, here Graphic; a further type built on
    // Selectable would likewise name it and go below its line.
    registry.Register<Image, Graphic>("Image");
    registry.Register<Text, Graphic>("Text");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Mask>("Mask");
    registry.Register<Selectable>("Selectable");
    registry.Register<Button, Selectable>("Button");
    registry.Register<Slider, Selectable>("Slider");
    registry.Register<InputField, Selectable>("InputField");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<DragMover>("DragMover");
}

}  // namespace Engine
