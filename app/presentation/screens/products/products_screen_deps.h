#pragma once
// What the catalogue page, its table, the categories and the product form
// reach of the container, each made when one of them first reads it. The
// production screens open the product form with these too.
//
//   ProductsScreenDeps deps = productsScreenDeps(context);
//   showProductModal(this, deps, std::move(args));

#include "core/providers/provider_handle.h"

#include <QString>
#include <functional>

class AuthNotifier;
class CategoriesNotifier;
class FormKeyLock;
class GeneralSettingsNotifier;
class ProductsNotifier;
class QAbstractButton;

struct ProductsScreenDeps {
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<ProductsNotifier> products;
    ProviderHandle<CategoriesNotifier> categories;
    ProviderHandle<GeneralSettingsNotifier> generalSettings;

    // Puts the form's save behind `key` (see FormKeyLock); the lock is the
    // button's child.
    std::function<FormKeyLock*(QAbstractButton* button, QString key, std::function<void()> save)> formKeyLock;
};

ProductsScreenDeps productsScreenDeps(AppContext& context);
