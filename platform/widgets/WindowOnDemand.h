#pragma once
// A window made the first time it is needed, or one made already (tests pass
// their own). Holding nothing is allowed: get() then gives nullptr.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace plat {

template <class W>
class WindowOnDemand {
public:
    WindowOnDemand(std::nullptr_t = nullptr) {}
    WindowOnDemand(W* window) : window_(window) {}
    template <class Make, class = std::enable_if_t<std::is_invocable_r_v<W*, Make&>>>
    WindowOnDemand(Make make) : make_(std::move(make))
    {
    }

    W* get()
    {
        if (!window_ && make_)
            window_ = make_();
        return window_;
    }
    W* operator->() { return get(); }

private:
    W* window_ = nullptr;
    std::function<W*()> make_;
};

} // namespace plat
