#include "view/CertificateMediator.h"

namespace zz {

CertificateMediator::CertificateMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
