#pragma once
// The page of "/caja" and "/caja/hoy": the open closure's card beside its
// movements, the tabs to the history and, on wide windows, the latest
// closures. While a closing runs the page is dimmed and takes no input.

#include "domain/models/fiscal_closure_model.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <QWidget>

class ClosureMovements;
class CurrentClosureCard;
class ProviderRef;
class QLabel;
class RecentClosureCard;

// How the body of the page divides its height.
struct RegisterBodyLayout {
    int topHeight = 0;
    bool showRecent = false;
    bool showHiddenNote = false;
    bool operator==(const RegisterBodyLayout&) const = default;
};
RegisterBodyLayout registerBodyLayout(int width, int height, bool maySeeHistory);

class FiscalClosureScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 24;
    static constexpr int kWide = 1400;

    explicit FiscalClosureScreen(const RegisterScreenDeps& deps, QWidget* parent = nullptr);
    ~FiscalClosureScreen() override;

    // The stand-in closure shown while none is open.
    static FiscalClosureModel placeholderClosure(const QDateTime& now);

    CurrentClosureCard* card() const { return _card; }
    RecentClosureCard* recent() const { return _recent; }
    bool isBlocked() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void placeBody();

    RegisterScreenDeps _deps;
    ProviderRef* _ref;
    QWidget* _body;
    QWidget* _top;
    QWidget* _section;
    QLabel* _noClosure;
    CurrentClosureCard* _card = nullptr;
    ClosureMovements* _movements;
    RecentClosureCard* _recent;
    QLabel* _hiddenNote;
    QWidget* _closingNote;
    bool _maySeeHistory = false;
};
