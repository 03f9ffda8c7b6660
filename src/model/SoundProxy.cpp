#include "model/SoundProxy.h"

namespace zz {

SoundProxy::SoundProxy(rt::Facade& facade) : rt::Proxy(facade, NAME) {}

}  // namespace zz
