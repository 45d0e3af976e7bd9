// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QString>

// A text box that shows a page's text wrapped at word boundaries without ever splitting a formula
// across two lines ("P=F2/S2", "Pe= P/V = d.g", "kg/m³"). It shows the text with no-break
// spaces around the formulas' "=" and "+" and a word joiner after each "/" inside a word, and
// gives back, copies and tells assistive technology the text as written (PageTextBoxAccessible).
class PageTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr char16_t wordJoiner = 0x2060;

    explicit PageTextBox(QWidget *parent = nullptr);

    void setWrittenText(const QString &text);
    const QString &writtenText() const { return m_written; }

    // Where a position of the written text stands in the box's document, and back.
    int documentPosition(int writtenPosition) const;
    int writtenPosition(int documentPosition) const;

    // The written text as the box shows it.
    static QString shownText(const QString &written);

protected:
    QMimeData *createMimeDataFromSelection() const override;

private:
    QString m_written;
    QList<int> m_joiners; // document positions of the word joiners, ascending
};
