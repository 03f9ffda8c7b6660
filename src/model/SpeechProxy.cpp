#include "model/SpeechProxy.h"

namespace zz {

SpeechProxy::SpeechProxy(rt::Facade& facade) : rt::Proxy(facade, NAME) {}

}  // namespace zz
