// Cloud document store over the vendor's public REST protocol.
#include "firestore_rest_store.h"
#include "platform/plugin_registry.h"

namespace {
// Holds no state of its own; what a store needs comes in through `create`.
class RestStoreFactory final : public platform::CloudStoreFactory {
public:
    std::shared_ptr<platform::CloudDocumentStore> create(const platform::CloudOptions& options,
                                                         platform::CloudTokenSource token) override {
        // Each call makes a new store, owned by whoever holds the pointer.
        return std::make_shared<FirestoreRestStore>(options, std::move(token));
    }
};
}  // namespace

extern "C" void CloudFirestorePluginCApiRegisterWithRegistrar(platform::PluginRegistrar* registrar) {
    // Registered under the interface type, so users need not know the REST class.
    registrar->registry->provide<platform::CloudStoreFactory>(std::make_shared<RestStoreFactory>());
}
