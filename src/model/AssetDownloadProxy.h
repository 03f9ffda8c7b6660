#pragma once
#include <string>

#include "runtime/mvc/Proxy.h"

namespace zz {

class AssetDownloadProxy : public rt::Proxy {
public:
    static inline const std::string NAME = "AssetDownloadProxy";
    explicit AssetDownloadProxy(rt::Facade& facade);
};

}  // namespace zz
