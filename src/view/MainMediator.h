#pragma once
#include <string>

#include "runtime/mvc/Mediator.h"

namespace zz {

class ZiboZabo;

class MainMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "MainMediator";
    MainMediator(rt::Facade& facade, ZiboZabo& root);

private:
    ZiboZabo& root_;
};

}  // namespace zz
