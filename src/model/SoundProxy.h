#pragma once
#include <string>

#include "runtime/mvc/Proxy.h"

namespace zz {

class SoundProxy : public rt::Proxy {
public:
    static inline const std::string NAME = "SoundProxy";
    explicit SoundProxy(rt::Facade& facade);
};

}  // namespace zz
