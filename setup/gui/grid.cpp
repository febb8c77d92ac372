/*
 * Grid wraps QTableWidget so that heading cells stay inert and the current cell stays among the
 * value cells. Commits are reported through commitTriggered. A mouse press, a commit key, and
 * focus leaving for another widget of the window all first copy the open editor's text into its
 * cell with flushEditor, then emit the current cell. m_inTrigger is raised while a trigger is
 * reported, so focus moves caused by its handlers raise no extra Exit. Items are made by
 * ensureItem, with flags that follow the fixed column and row counts. The delegate hands keys
 * typed in the editor to editorKeyPressed.
 */
#include "setup/gui/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "setup/gui/grid_delegate.h"

Grid::Grid(int rows, int columns, int fixedColumns, int fixedRows, QWidget* parent)
    : QTableWidget(parent),
      m_fixedColumns(fixedColumns),
      m_fixedRows(fixedRows),
      m_delegate(new GridDelegate(this)) {
    setItemDelegate(m_delegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing on a selected cell open its editor at once.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Tab is left to move focus out of the grid, which then reports an Exit trigger.
    setTabKeyNavigation(false);
    setColumnCount(columns);
    setRowCountKeepingFixed(rows);
    // Focus changes are watched application-wide, because the editor or a modal box can take the
    // focus without the grid seeing it.
    connect(qApp, &QApplication::focusChanged, this, &Grid::onFocusChanged);
}

QTableWidgetItem* Grid::ensureItem(int row, int column) {
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        // A cell is a heading when it lies in any leading fixed column or any leading fixed row.
        const bool fixed = column < m_fixedColumns || row < m_fixedRows;
        // Headings are disabled items: never current, never edited, skipped by the keys.
        it->setFlags(fixed ? Qt::NoItemFlags
                           : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        setItem(row, column, it);
    }
    return it;
}

void Grid::setRowCountKeepingFixed(int rows) {
    const int before = rowCount();
    setRowCount(rows);
    // Only rows added now get items; existing rows keep their items and texts.
    for (int r = before; r < rows; ++r)
        for (int c = 0; c < columnCount(); ++c) ensureItem(r, c);
    keepCurrentInValueCells();
}

void Grid::setDefaultRowHeight(int height) {
    // Without a minimum of 0, a default height below the style's minimum section size would not
    // take effect.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(height);
}

// The header length is the sum of all row heights; the frame is added on both sides.
int Grid::heightShowingAllRows() const { return verticalHeader()->length() + 2 * frameWidth(); }

void Grid::setColumnWidths(const QList<int>& widths) {
    for (int c = 0; c < widths.size() && c < columnCount(); ++c) setColumnWidth(c, widths[c]);
}

void Grid::setSummaryLook(bool headingRowBlue) {
    m_delegate->summaryLook = true;
    m_delegate->headingRowBlue = headingRowBlue;
    setShowGrid(false);
    setFrameShape(QFrame::Box);
}

QLineEdit* Grid::openEditor() const {
    return state() == QAbstractItemView::EditingState ? m_delegate->editor() : nullptr;
}

QString Grid::cellText(int row, int column) const {
    if (QLineEdit* editor = openEditor()) {
        const QModelIndex edited = m_delegate->editedIndex();
        // While editing, the editor holds newer text than the item, which is written only when the
        // edit is committed.
        if (edited.row() == row && edited.column() == column) return editor->text();
    }
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void Grid::setCellText(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    ensureItem(row, column)->setText(text);
    if (QLineEdit* editor = openEditor()) {
        const QModelIndex edited = m_delegate->editedIndex();
        // Keeps the open editor in step, so a later flushEditor writes the new text rather than
        // the old.
        if (edited.row() == row && edited.column() == column) editor->setText(text);
    }
}

void Grid::flushEditor() {
    QLineEdit* editor = openEditor();
    if (!editor) return;
    const QModelIndex edited = m_delegate->editedIndex();
    // The item is written by hand because closeEditor below does not commit the editor's data.
    if (edited.isValid()) ensureItem(edited.row(), edited.column())->setText(editor->text());
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool Grid::isCommitKey(int key) const {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up ||
           key == Qt::Key_Down;
}

void Grid::reportKeyCommit() {
    QScopedValueRollback guard(m_inTrigger, true);
    flushEditor();
    // The current cell is reported before any move, so Up and Down report the row being left.
    emit commitTriggered(Trigger::Key, currentRow(), currentColumn());
}

bool Grid::editorKeyPressed(int key) {
    if (!isCommitKey(key)) return false;
    reportKeyCommit();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // The overridden moveCursor keeps the move within the value cells; an invalid result
        // leaves the current cell where it is.
        const QModelIndex next = moveCursor(key == Qt::Key_Up ? MoveUp : MoveDown, Qt::NoModifier);
        if (next.isValid()) setCurrentIndex(next);
    }
    return true;
}

void Grid::keyPressEvent(QKeyEvent* event) {
    if (isCommitKey(event->key())) {
        reportKeyCommit();
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Return and Enter are consumed after the commit; Up and Down go on to the base class.
            event->accept();
            return;
        }
    } else if (m_commitOnAnyKey && !openEditor()) {
        QScopedValueRollback guard(m_inTrigger, true);
        emit commitTriggered(Trigger::Key, currentRow(), currentColumn());
    }
    QTableWidget::keyPressEvent(event);
}

// The guard lives only in this block, so the base press handling and any focus change it causes
// can raise an Exit trigger of their own.
void Grid::mousePressEvent(QMouseEvent* event) {
    {
        QScopedValueRollback guard(m_inTrigger, true);
        flushEditor();
        emit commitTriggered(Trigger::MousePress, currentRow(), currentColumn());
    }
    QTableWidget::mousePressEvent(event);
    // A press may land on a heading cell; this moves the current cell back among the value cells.
    keepCurrentInValueCells();
}

QModelIndex Grid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    // Refuses any step into a heading cell by staying on the current cell.
    if (next.isValid() && (next.column() < m_fixedColumns || next.row() < m_fixedRows))
        return currentIndex();
    return next;
}

void Grid::keepCurrentInValueCells() {
    // With no value cells there is nowhere to put the current cell.
    if (rowCount() <= m_fixedRows || columnCount() <= m_fixedColumns) return;
    const QModelIndex current = currentIndex();
    // With no current cell the first value cell is taken: with one fixed row and one fixed column,
    // that is cell (1, 1).
    int row = current.isValid() ? current.row() : m_fixedRows;
    int column = current.isValid() ? current.column() : m_fixedColumns;
    row = std::max(row, m_fixedRows);
    column = std::max(column, m_fixedColumns);
    if (!current.isValid() || row != current.row() || column != current.column())
        setCurrentCell(row, column, QItemSelectionModel::NoUpdate);
}

bool Grid::ownsWidget(const QWidget* widget) const {
    // isAncestorOf also covers the in-place editor and the viewport, which are children of the
    // grid.
    return widget && (widget == this || isAncestorOf(widget));
}

void Grid::onFocusChanged(QWidget* old, QWidget* now) {
    // Only a move to another widget of this window leaves the grid; a modal box,
    // another window or no focus at all (window deactivated) does not.
    if (m_inTrigger || !ownsWidget(old) || !now || ownsWidget(now) || now->window() != window())
        return;
    QScopedValueRollback guard(m_inTrigger, true);
    flushEditor();
    emit commitTriggered(Trigger::Exit, currentRow(), currentColumn());
}

void Grid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab-style hints would open the next editor; this grid moves only on its own keys.
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    Q_UNUSED(hint);
}

void Grid::discardEditor() {
    if (QLineEdit* editor = openEditor())
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}
