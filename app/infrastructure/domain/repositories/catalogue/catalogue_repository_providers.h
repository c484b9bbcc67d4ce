#pragma once
// The catalogue's repositories of the run: products, categories and the
// stock ledger.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/catalogue/category_repository.h"
#include "infrastructure/domain/repositories/catalogue/product_repository.h"
#include "infrastructure/domain/repositories/catalogue/stock_movements_repository.h"

extern const Provider<ProductRepository> productRepositoryProvider;
extern const Provider<CategoryRepository> categoryRepositoryProvider;
extern const Provider<StockMovementsRepository> stockMovementsRepositoryProvider;
