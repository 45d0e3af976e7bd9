// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageTextBox.h"

#include "AccessibleInterface.h"
#include "PageTextBoxAccessible.h"

#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

bool isBlank(QChar character)
{
    return character == u' ';
}

// An operator that binds the words on both sides of it into one formula.
bool bindsAcrossSpaces(QChar character)
{
    return character == u'=' || character == u'+';
}

// Whether the run of spaces [start, end) touches an "=" or "+": "d = m/V", "Pe= P/V", "Po +  §gh".
bool spacesInFormula(const QString &text, qsizetype start, qsizetype end)
{
    return (start > 0 && bindsAcrossSpaces(text.at(start - 1)))
           || (end < text.size() && bindsAcrossSpaces(text.at(end)));
}

// Keeps each paragraph's glyphs from its layout until it is laid out again. Otherwise each paint
// shapes the paragraphs it draws once more, and the caret shapes its own paragraph yet again:
// showing a page and marking each word read would shape the same text over and over.
class GlyphKeepingLayout : public QPlainTextDocumentLayout
{
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        const int changedEnd = from + charsAdded;
        for (QTextBlock block = document()->findBlock(from);
             block.isValid() && block.position() <= changedEnd; block = block.next())
            block.layout()->setCacheEnabled(true);
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }
};

} // namespace

PageTextBox::PageTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    useAccessibleInterface<PageTextBox, PageTextBoxAccessible>();
    auto *pageDocument = new QTextDocument(this);
    pageDocument->setDocumentLayout(new GlyphKeepingLayout(pageDocument));
    setDocument(pageDocument);
    pageDocument->documentLayout()->setPaintDevice(viewport());
}

QString PageTextBox::shownText(const QString &written)
{
    QString shown;
    shown.reserve(written.size() + written.size() / 16);
    for (qsizetype i = 0; i < written.size();) {
        if (isBlank(written.at(i))) {
            qsizetype end = i;
            while (end < written.size() && isBlank(written.at(end)))
                ++end;
            const QChar space = spacesInFormula(written, i, end) ? QChar(QChar::Nbsp) : u' ';
            shown.append(QString(end - i, space));
            i = end;
            continue;
        }
        shown.append(written.at(i));
        // A line may break after a slash; inside a word it does not.
        if (written.at(i) == u'/' && i > 0 && !written.at(i - 1).isSpace() && i + 1 < written.size()
            && !written.at(i + 1).isSpace())
            shown.append(QChar(wordJoiner));
        ++i;
    }
    return shown;
}

void PageTextBox::setWrittenText(const QString &text)
{
    m_written = text;
    const QString shown = shownText(text);
    m_joiners.clear();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown.at(i) == QChar(wordJoiner))
            m_joiners.append(int(i));
    }
    setPlainText(shown);
}

int PageTextBox::documentPosition(int writtenPosition) const
{
    // Each joiner before the position moves it on by one; a position at a joiner lands after it.
    int position = writtenPosition;
    for (const int joiner : m_joiners) {
        if (joiner > position)
            break;
        ++position;
    }
    return position;
}

int PageTextBox::writtenPosition(int documentPosition) const
{
    const auto before = std::lower_bound(m_joiners.cbegin(), m_joiners.cend(), documentPosition);
    return documentPosition - int(before - m_joiners.cbegin());
}

QMimeData *PageTextBox::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    const int start = writtenPosition(selection.selectionStart());
    const int end = writtenPosition(selection.selectionEnd());
    auto *data = new QMimeData;
    data->setText(m_written.mid(start, end - start));
    return data;
}
