// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionButton.h"

#include "AccessibleInterface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace {

// What Qt's own option button interface offers, plus the group's label among the labels.
class OptionButtonAccessible : public QAccessibleWidget
{
public:
    explicit OptionButtonAccessible(OptionButton *button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    { }

    QString text(QAccessible::Text textType) const override
    {
        // A name set on the button wins over its caption; the base class returns it below, as it
        // does the other kinds of text.
        if (textType == QAccessible::Name && button()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(textType);
    }

    QAccessible::State state() const override
    {
        // The base class fills in the general widget state, such as focus and disabled; only what
        // makes it an option button is added.
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    // The argument is a mask of the relations asked for, so the label is added only when Label is
    // among them. Relations found by the base class stay in the list.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
            QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        // The group label is held by a QPointer, which turns null when the label is destroyed: the
        // button then simply has no such relation.
        if ((match & QAccessible::Label) && button()->groupLabel()) {
            if (QAccessibleInterface *label
                = QAccessible::queryAccessibleInterface(button()->groupLabel()))
                found.append({label, QAccessible::Label});
        }
        return found;
    }

    QStringList actionNames() const override
    {
        // Press comes first, and the base class's actions follow. doAction() passes on every name
        // but press, so both lists must stay in step.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    // The cast holds because the constructor accepts nothing but an OptionButton.
    OptionButton *button() const { return static_cast<OptionButton *>(widget()); }
};

} // namespace

OptionButton::OptionButton(const QString &caption, QLabel *groupLabel, QWidget *parent)
    : QRadioButton(caption, parent)
    , m_groupLabel(groupLabel)
{
    useAccessibleInterface<OptionButton, OptionButtonAccessible>();
}
