/*
 * A QListWidget of checkable items that turns user actions into two signals, clicked(row) and
 * clickCheck(row). m_quiet is raised with a scoped rollback around every programmatic change, so
 * the view's own itemChanged and currentRowChanged notifications are swallowed while it is set.
 * Long texts are elided in the middle. The delegate shows a tooltip only for items whose text is
 * cut, and isTextElided asks it the same question.
 */
#include "setup/gui/check_list.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QToolTip>

// Draws items as usual and gives an item whose text does not fit a tooltip with
// the whole text.
class CheckListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The option is taken by value so that initStyleOption can fill in text and font without
    // touching the caller's copy.
    bool isElided(QStyleOptionViewItem option, const QModelIndex& index) const {
        initStyleOption(&option, index);
        const QWidget* view = option.widget;
        const QStyle* style = view ? view->style() : QApplication::style();
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
        // The style keeps this margin on both sides of the text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        // Cut when the full text is wider than the style's text rectangle less the margin kept on
        // each side.
        return option.fontMetrics.horizontalAdvance(option.text) > textRect.width() - 2 * margin;
    }

    // Only tooltip events on a valid item are handled here; everything else goes to the base
    // delegate.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        if (isElided(option, index))
            QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view,
                               view->visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
};

CheckList::CheckList(QWidget* parent)
    : QListWidget(parent), m_delegate(new CheckListDelegate(this)) {
    setItemDelegate(m_delegate);
    // Middle elision matches what isElided measures against.
    setTextElideMode(Qt::ElideMiddle);
    connect(this, &QListWidget::itemChanged, this, &CheckList::onItemChanged);
    connect(this, &QListWidget::currentRowChanged, this, &CheckList::onCurrentRowChanged);
}

void CheckList::addCheckItem(const QString& text, bool checked) {
    // Creating the item and setting its check state would otherwise raise itemChanged and report a
    // click the user never made.
    QScopedValueRollback quiet(m_quiet, true);
    auto* it = new QListWidgetItem(text, this);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    if (m_itemHeight > 0) it->setSizeHint(QSize(0, m_itemHeight));
}

bool CheckList::isChecked(int row) const {
    const QListWidgetItem* it = item(row);
    return it && it->checkState() == Qt::Checked;
}

void CheckList::setChecked(int row, bool checked) {
    if (QListWidgetItem* it = item(row)) {
        QScopedValueRollback quiet(m_quiet, true);
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void CheckList::clearItems() {
    QScopedValueRollback quiet(m_quiet, true);
    clear();
}

void CheckList::selectRow(int row) {
    QScopedValueRollback quiet(m_quiet, true);
    setCurrentRow(row);
}

void CheckList::onCurrentRowChanged(int row) {
    // Row is -1 when the list is emptied or has no current item; that is not reported.
    if (!m_quiet && row >= 0) emit clicked(row);
}

void CheckList::onItemChanged(QListWidgetItem* changed) {
    if (m_quiet) return;
    const int row = this->row(changed);
    // The toggled item becomes current quietly, so the handlers of clickCheck find it selected
    // without a clicked signal coming first.
    if (row != currentRow()) {
        QScopedValueRollback quiet(m_quiet, true);
        setCurrentRow(row);
    }
    emit clickCheck(row);
}

bool CheckList::isTextElided(int row) const {
    QListWidgetItem* it = item(row);
    if (!it) return false;
    QStyleOptionViewItem option;
    // Builds the option the way the view would paint this item, so the answer matches what is on
    // screen.
    initViewItemOption(&option);
    option.rect = visualItemRect(it);
    return m_delegate->isElided(option, indexFromItem(it));
}
