// The reference compile unit of scripts/build_cost.sh: a small Qt Widgets file
// such as a simple screen of the program.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

class Greeting : public QWidget {
public:
    explicit Greeting(QWidget* parent = nullptr) : QWidget(parent) {
        auto* layout = new QHBoxLayout(this);
        auto* label = new QLabel(QStringLiteral("Hola"), this);
        auto* button = new QPushButton(QStringLiteral("Cerrar"), this);
        layout->addWidget(label);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, &QWidget::close);
    }
};

}  // namespace

QWidget* makeGreeting(QWidget* parent) { return new Greeting(parent); }
