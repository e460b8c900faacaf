// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleRoles.h"

#include "AbilityBox.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QLabel>
#include <QMetaObject>
#include <QVariant>

namespace skillcalc {

namespace {

constexpr const char* kHiddenProperty = "skillcalcHiddenFromAssistiveTechnology";
constexpr const char* kLiveStatusProperty = "skillcalcLiveStatus";

bool IsHidden(const QAccessibleInterface* child) {
    const QObject* object = child ? child->object() : nullptr;
    return object && object->property(kHiddenProperty).toBool();
}

// A window or a group: reports its children without the hidden ones.
class ContainerAccessible : public QAccessibleWidget {
public:
    ContainerAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    int childCount() const override {
        int count = 0;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
            if (!IsHidden(QAccessibleWidget::child(i))) ++count;
        return count;
    }

    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* candidate = QAccessibleWidget::child(i);
            if (IsHidden(candidate)) continue;
            if (index-- == 0) return candidate;
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (IsHidden(child)) return -1;
        const int index = QAccessibleWidget::indexOfChild(child);
        if (index < 0) return -1;
        int shown = 0;
        for (int i = 0; i < index; ++i)
            if (!IsHidden(QAccessibleWidget::child(i))) ++shown;
        return shown;
    }
};

// A box that explains its line can be pressed, as it can be clicked.
class AbilityBoxAccessible : public QAccessibleWidget {
public:
    explicit AbilityBoxAccessible(AbilityBox* box) : QAccessibleWidget(box, QAccessible::StaticText) {}

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (box()->explains()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& actionName) override {
        if (actionName != pressAction() || !box()->explains()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // The explanation is a modal message box: opened from here it would
        // hold the screen reader's call until it closes. Queued, the call
        // returns first, as a press of a button does.
        QMetaObject::invokeMethod(box(), &AbilityBox::clicked, Qt::QueuedConnection);
    }

private:
    AbilityBox* box() const { return static_cast<AbilityBox*>(widget()); }
};

// A label read as a notification: a screen reader speaks a notification's
// name when it is shown, so each change is announced as a showing.
class LiveStatusAccessible : public QAccessibleWidget {
public:
    explicit LiveStatusAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    // Qt asks for each class of the object in turn, most derived first: a
    // class Qt has an interface of its own for never gets as far as QWidget
    // or QFrame.
    if (className == QLatin1String(AbilityBox::staticMetaObject.className()))
        return new AbilityBoxAccessible(static_cast<AbilityBox*>(widget));
    if (className == QLatin1String("QLabel") && widget->property(kLiveStatusProperty).toBool())
        return new LiveStatusAccessible(static_cast<QLabel*>(widget));
    // Popups, tooltips and the like keep the interfaces Qt gives them.
    const Qt::WindowType type = widget->windowType();
    if (className == QLatin1String("QWidget") && (type == Qt::Window || type == Qt::Dialog))
        return new ContainerAccessible(widget, QAccessible::Window);
    if (className == QLatin1String("QFrame") && !widget->isWindow() && !widget->accessibleName().isEmpty())
        return new ContainerAccessible(widget, QAccessible::Grouping);
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}

void HideFromAssistiveTechnology(QWidget& widget) { widget.setProperty(kHiddenProperty, true); }

void MarkLiveStatus(QWidget& label) { label.setProperty(kLiveStatusProperty, true); }

void AnnounceLiveStatus(QWidget& label) {
    if (!label.isVisible()) return;
    QAccessibleEvent shown(&label, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void Announce(QWidget& announcer, const QString& text) {
    announcer.setAccessibleName(text);
    AnnounceLiveStatus(announcer);
}

}  // namespace skillcalc
