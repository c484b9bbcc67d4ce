#pragma once
// The catalogue's state for the whole run: products, categories, the stock
// ledger and its filters, with what they are built over.

#include "core/providers/app_context.h"
#include "core/state/auto_released.h"
#include "core/state/state_notifier.h"
#include "domain/models/kardex_filters.h"
#include "infrastructure/domain/repositories/catalogue/catalogue_repository_providers.h"
#include "presentation/providers/catalogue/categories_notifier.h"
#include "presentation/providers/catalogue/kardex_report_notifier.h"
#include "presentation/providers/catalogue/products_notifier.h"

#include <QString>

extern const Provider<ProductsNotifier> productsProvider;
// The sales screen's search text.
extern const Provider<StateHolder<QString>> searchQueryProvider;
extern const Provider<CategoriesNotifier> categoriesProvider;

// A ledger screen sets them through copyWith. Both are released when no
// screen holds them, so the ledger is read only while it is shown and a
// screen opened again starts from the initial filters.
extern const Provider<AutoReleased<StateHolder<KardexFilters>>> kardexFiltersProvider;
extern const Provider<AutoReleased<KardexReportNotifier>> kardexReportProvider;
