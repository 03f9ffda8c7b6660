#pragma once
#include <string>

#include "runtime/mvc/Proxy.h"

namespace zz {

class SpeechProxy : public rt::Proxy {
public:
    static inline const std::string NAME = "SpeechProxy";
    explicit SpeechProxy(rt::Facade& facade);
};

}  // namespace zz
