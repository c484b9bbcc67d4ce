// Cloud authentication: anonymous users over the identity services' REST interfaces.
#include "identity_rest_client.h"
#include "platform/plugin_registry.h"

namespace {
// Every create call makes a separate client with its own copy of the options.
class RestAuthFactory final : public platform::CloudAuthFactory {
public:
    std::shared_ptr<platform::CloudAuthService> create(const platform::CloudOptions& options) override {
        return std::make_shared<IdentityRestClient>(options);
    }
};
}  // namespace

// C linkage keeps the symbol's plain name, the one the host's plugin table declares and links
// against.
extern "C" void FirebaseAuthPluginCApiRegisterWithRegistrar(platform::PluginRegistrar* registrar) {
    registrar->registry->provide<platform::CloudAuthFactory>(std::make_shared<RestAuthFactory>());
}
