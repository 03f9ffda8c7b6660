#include "model/AssetDownloadProxy.h"

namespace zz {

AssetDownloadProxy::AssetDownloadProxy(rt::Facade& facade) : rt::Proxy(facade, NAME) {}

}  // namespace zz
