#pragma once
// The provider container the screens of this run read. The start-up sets it
// once; tests set their own before they build a screen.

class AppContext;

namespace AppScope {
void set(AppContext* context);
AppContext& context();
bool isSet();
}  // namespace AppScope
