// The plain values of the advertising SDK: requests, errors, paid values,
// rewards, banner sizes and positions, and the event lists the ad formats
// raise. Events are raised on the main thread only: an ad network that works
// on threads of its own hands every event to the main thread first.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

// What an ad load asks for. The game always sends the default request.
struct AdRequest {
    std::vector<std::string> keywords;
};

class AdRequestBuilder {
public:
    AdRequest Build() const { return AdRequest{}; }
};

struct AdError {
    std::string message;
};

// A paid event: the currency and the value in millionths of it.
struct AdValue {
    std::string currencyCode;
    std::int64_t value = 0;
};

struct Reward {
    std::string type;
    double amount = 0;
};

enum class ScreenOrientation { Portrait, Landscape };
enum class AdPosition { Top, Bottom };

// A banner size: width in pixels (FullWidth: the screen's width) and height in pixels.
struct AdSize {
    static constexpr int FullWidth = -1;
    int width = FullWidth;
    float height = 0;

    // The anchored adaptive banner for the current screen (Device) at full width.
    static AdSize AnchoredAdaptive(ScreenOrientation orientation, int width = FullWidth);
};

// Height in pixels of an adaptive banner: 90, 50 or 32 density-independent
// units for screens taller than 720, taller than 400, or smaller, where a unit
// is dpi / 160 pixels.
float AdaptiveBannerHeight(int screenHeightPixels, float dpi);

// The handlers of one event of one ad. Main thread only; a handler that
// subscribes while the event runs is called from the next raise on.
template <typename... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    void Subscribe(Handler handler) { _handlers.push_back(std::move(handler)); }
    void Clear() { _handlers.clear(); }
    std::size_t HandlerCount() const { return _handlers.size(); }
    void Raise(Args... args) const {
        std::vector<Handler> handlers = _handlers;
        for (auto& h : handlers) h(args...);
    }

private:
    std::vector<Handler> _handlers;
};

}  // namespace Engine
