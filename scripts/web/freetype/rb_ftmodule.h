/* The FreeType modules the web build keeps: the game draws TrueType fonts
 * only, so the drivers of every other format (Type 1, CFF, CID, PFR, Type 42,
 * Windows FNT, PCF, BDF) and the SDF and SVG renderers stay out of the
 * download. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
