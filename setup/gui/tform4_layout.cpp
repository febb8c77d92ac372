/*
 * Builds the main window's widgets: the menu bar, the welcome text under a red prompt, and three
 * tab pages, all at fixed pixel geometry and named as in the window's form. Small helpers in the
 * anonymous namespace name a widget, make group boxes, framed heading labels and plain labels, and
 * fill the first column of a grid. buildWelcomeState calls the three page builders and puts the
 * page control in the same layout cell as the welcome text, hidden and disabled until a data bank
 * is loaded. Each builder stores its controls in the window's public members, which the other
 * TForm4 files then read and fill from the model.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>

#include "setup/gui/check_list.h"
#include "setup/gui/tform4.h"
#include "setup/gui/welcome_text.h"
#include "setup/gui/whole_area_radio_button.h"

// The pages are laid out at fixed positions, as in the window's form; the f-or-H
// box is moved beside the chosen field type at run time.

namespace {

// Returns the widget it was given, so creating, naming and storing a control fit in one
// expression.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A titled group box at a fixed position inside its parent.
QGroupBox* group(QWidget* parent, const char* name, const QString& title, QRect geometry) {
    auto* box = named(new QGroupBox(title, parent), name);
    box->setGeometry(geometry);
    return box;
}

// A heading panel above a list, like "List of gases".
QLabel* headingPanel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    // Raised frame and centred text make the label look like a panel heading rather than plain
    // text.
    auto* panel = named(new QLabel(text, parent), name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAlignment(Qt::AlignCenter);
    panel->setGeometry(geometry);
    return panel;
}

// Row r gets texts[r] in column 0; rows past the end of the list are left as they are.
void setColumn0(Grid* grid, const QStringList& texts) {
    for (int r = 0; r < texts.size(); ++r) grid->setCellText(r, 0, texts[r]);
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* l = named(new QLabel(text, parent), name);
    l->setGeometry(geometry);
    return l;
}

// Shared by StringGrid6, where the values are edited, and StringGrid10 on the summary page, so
// both list the four program parameters in the same order.
const QStringList kProgramParameterNames = {"Start Te,  K", "Accuracy", "Grid Size",
                                            "Max Iter. Number"};

}  // namespace

void TForm4::buildMenus() {
    QMenu* file = menuBar()->addMenu("File");
    file->setObjectName("File1");
    Load1 = named(file->addAction("Load"), "Load1");
    Save1 = named(file->addAction("Save"), "Save1");
    // The setup store is present but cannot be reached: both items stay disabled.
    Load1->setEnabled(false);
    Save1->setEnabled(false);
    SetDataBankDirectory1 =
        named(file->addAction("Change DataBank Directory"), "SetDataBankDirectory1");
    named(file->addSeparator(), "Separator1");
    Exit1 = named(file->addAction("Exit"), "Exit1");
    // Program, Results Viewing and Cross-Sections Viewing are actions placed straight on the menu
    // bar, with no drop-down menu under them.
    Start1 = named(menuBar()->addAction("Program"), "Start1");
    View1 = named(menuBar()->addAction("Results Viewing"), "View1");
    View2 = named(menuBar()->addAction("Cross-Sections Viewing"), "View2");
    named(menuBar(), "MainMenu1");
}

void TForm4::buildWelcomeState() {
    auto* central = new QWidget(this);
    auto* layout = new QGridLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // A fixed 31-pixel strip holding only the centred red prompt; it stays above the page control
    // once the pages are shown.
    Panel1 = named(new QWidget(central), "Panel1");
    Panel1->setFixedHeight(31);
    auto* panel1Layout = new QGridLayout(Panel1);
    Label11 = named(new QLabel("Choose MenuItem To Start", Panel1), "Label11");
    Label11->setStyleSheet("color: red; font-weight: bold;");
    panel1Layout->addWidget(Label11, 0, 0, Qt::AlignCenter);
    layout->addWidget(Panel1, 0, 0);

    Panel2 = named(new QWidget(central), "Panel2");
    auto* panel2Layout = new QGridLayout(Panel2);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    RichEdit1 = named(new QTextEdit(Panel2), "RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setEnabled(false);
    RichEdit1->setFrameShape(QFrame::NoFrame);
    // The text box is read-only, disabled and frameless, and its base colour is set to the window
    // colour for the normal and the disabled state alike, so the welcome text reads as part of the
    // window and not as an input field.
    QPalette menuColour = RichEdit1->palette();
    menuColour.setColor(QPalette::Base, palette().color(QPalette::Window));
    menuColour.setColor(QPalette::Disabled, QPalette::Base, palette().color(QPalette::Window));
    RichEdit1->setPalette(menuColour);
    ShowWelcomeText(RichEdit1);
    panel2Layout->addWidget(RichEdit1);
    layout->addWidget(Panel2, 1, 0);

    // The page control lies over the welcome text once a data bank is loaded.
    PageControl1 = named(new QTabWidget(central), "PageControl1");
    // Each builder returns a page without a parent; addTab then makes the tab widget its parent.
    TabSheet1 = named(buildMixturePage(), "TabSheet1");
    TabSheet2 = named(buildParameterPage(), "TabSheet2");
    TabSheet3 = named(buildSummaryPage(), "TabSheet3");
    PageControl1->addTab(TabSheet1, "Gas mixture choice");
    PageControl1->addTab(TabSheet2, "Electric Field and Program parameters");
    PageControl1->addTab(TabSheet3, "Summary / Execute");
    // Opaque, so that the welcome text does not show beside the tabs in a wide window.
    PageControl1->setAutoFillBackground(true);
    PageControl1->hide();
    PageControl1->setEnabled(false);
    // Placed in the same cell (row 1, column 0) as Panel2, so the page control covers the welcome
    // text when it is shown.
    layout->addWidget(PageControl1, 1, 0);
    setCentralWidget(central);
}

QWidget* TForm4::buildMixturePage() {
    auto* page = new QWidget;

    // Positions on this page are in pixels relative to the enclosing group box, as given in the
    // form.
    QGroupBox* gases = group(page, "GroupBox1", "Gases", {8, 4, 250, 416});
    headingPanel(gases, "Panel3", "List of gases", {6, 20, 238, 24});
    CheckListBox1 = named(new CheckList(gases), "CheckListBox1");
    CheckListBox1->setGeometry(6, 48, 238, 360);
    CheckListBox1->setItemHeight(16);

    QGroupBox* reactions = group(page, "GroupBox2", "Reactions", {266, 4, 390, 236});
    Panel5 = headingPanel(reactions, "Panel5", "Gas:", {6, 20, 378, 24});
    CheckListBox2 = named(new CheckList(reactions), "CheckListBox2");
    CheckListBox2->setGeometry(6, 48, 378, 180);
    CheckListBox2->setItemHeight(20);

    QGroupBox* concentrations =
        group(page, "GroupBox3", "Relative Concentrations", {266, 246, 250, 174});
    Panel6 = headingPanel(concentrations, "Panel6", "Gas:", {6, 20, 238, 24});
    // Starts hidden; showSelectedGas shows it only for a checked gas and sets its row count from
    // the model each time.
    StringGrid1 = named(new Grid(1, 2, 1, 0, concentrations), "StringGrid1");
    StringGrid1->setGeometry(6, 48, 238, 120);
    StringGrid1->setColumnWidths({110, 110});
    StringGrid1->setDefaultRowHeight(21);
    StringGrid1->hide();

    QGroupBox* summary = group(page, "GroupBox4", "Summary", {664, 4, 236, 236});
    headingPanel(summary, "Panel4", "Relative Concentrations", {6, 20, 224, 24});
    // Row count and texts come from the model's summary through showSummaryGrid.
    StringGrid2 = named(new Grid(1, 2, 2, 0, summary), "StringGrid2");
    StringGrid2->setGeometry(6, 48, 224, 180);
    StringGrid2->setColumnWidths({90, 90});
    StringGrid2->setDefaultRowHeight(21);

    QGroupBox* mixture = group(page, "GroupBox5", "Mixture Parameters", {524, 246, 376, 110});
    StringGrid3 = named(new Grid(3, 2, 1, 0, mixture), "StringGrid3");
    StringGrid3->setGeometry(8, 24, 284, 76);
    StringGrid3->setColumnWidths({140, 140});
    StringGrid3->setDefaultRowHeight(24);
    // Scroll bars are off because the 76-pixel box is sized for three rows of 24 pixels.
    StringGrid3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setColumn0(StringGrid3, {"Gas Temperature, K", "Gas Pressure, Torr", "Electron Conc., cm-3"});
    return page;
}

QWidget* TForm4::buildParameterPage() {
    auto* page = new QWidget;

    // Button ids are 0 to 2 in list order, stacked 26 pixels apart at y 22, 48 and 74 inside the
    // group; RadioGroup1Click passes the checked id to setFieldMode, and showFieldTypeControls
    // checks the button whose id is fieldModeNumber of the mode.
    RadioGroup1 = group(page, "RadioGroup1", "Electric Field Type", {8, 4, 165, 104});
    FieldTypeButtons = new QButtonGroup(this);
    const QStringList fieldTypes = {"Direct", "High frequency", "Direct + _I_ Magnetic"};
    for (int i = 0; i < fieldTypes.size(); ++i) {
        auto* button = new WholeAreaRadioButton(fieldTypes[i], RadioGroup1);
        button->setGeometry(10, 22 + 26 * i, 150, 22);
        FieldTypeButtons->addButton(button, i);
    }
    // Direct is checked until a model is shown.
    FieldTypeButtons->button(0)->setChecked(true);

    // A child of the page, not of RadioGroup1, so showFieldTypeControls can move it beside any
    // radio button using RadioGroup1's geometry, which is also in page coordinates.
    StringGrid4 = named(new Grid(1, 2, 1, 0, page), "StringGrid4");
    StringGrid4->setGeometry(177, 40, 129, 28);
    StringGrid4->setColumnWidths({62, 62});
    StringGrid4->setDefaultRowHeight(24);
    StringGrid4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid4->hide();

    QGroupBox* program = group(page, "GroupBox6", "Program Parameters", {8, 116, 300, 134});
    StringGrid6 = named(new Grid(4, 2, 1, 0, program), "StringGrid6");
    StringGrid6->setGeometry(8, 24, 248, 100);
    StringGrid6->setColumnWidths({122, 122});
    StringGrid6->setDefaultRowHeight(24);
    StringGrid6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid6->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setColumn0(StringGrid6, kProgramParameterNames);

    RadioGroup2 = group(page, "RadioGroup2", "Output Text Information Mode", {8, 258, 300, 50});
    OutputModeButtons = new QButtonGroup(this);
    const QStringList modes = {"Brief", "Full"};
    for (int i = 0; i < modes.size(); ++i) {
        auto* button = new WholeAreaRadioButton(modes[i], RadioGroup2);
        // Two buttons side by side at x 10 and 155; the ids 0 and 1 are the values showWholeModel
        // matches against OutputMode.
        button->setGeometry(10 + 145 * i, 22, 130, 22);
        OutputModeButtons->addButton(button, i);
    }
    OutputModeButtons->button(0)->setChecked(true);

    CheckBox1 = named(new QCheckBox("Maxwellian Vorn Calculations", page), "CheckBox1");
    CheckBox1->setGeometry(12, 314, 296, 22);
    CheckBox1->setToolTip("Kinetic coefficients will be calculated with f(u)=Aexp(-u/ Sart Te)");

    QGroupBox* output = group(page, "GroupBox7", "Output Files", {8, 342, 300, 78});
    SpeedButton2 = named(new QPushButton("Set  Directory/FileName", output), "SpeedButton2");
    SpeedButton2->setGeometry(8, 20, 284, 24);
    ComboBox1 = named(new QComboBox(output), "ComboBox1");
    // Editable, but Enter does not add the typed name to the list.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // The name is used as typed: no inline completion, and no item (matched
    // without regard to case) put in its place when the box loses the focus or
    // Enter is pressed. Without a completer the box matches items by case.
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setGeometry(8, 48, 284, 24);
    // The only item; it matches the default output name shown on the summary page.
    ComboBox1->addItem("Tmp");

    // Row 0 holds the headings and column 0 the row numbers, written by showFieldTypeControls; the
    // values are in columns 1 and 2.
    StringGrid5 = named(new Grid(22, 3, 1, 1, page), "StringGrid5");
    StringGrid5->setGeometry(320, 4, 312, 416);
    StringGrid5->setColumnWidths({40, 125, 125});
    StringGrid5->setDefaultRowHeight(19);
    // The height set by setGeometry is replaced by the height that shows all 22 rows without
    // scrolling.
    StringGrid5->resize(StringGrid5->width(), StringGrid5->heightShowingAllRows());
    StringGrid5->setCommitOnAnyKeyWithoutEditor(true);
    StringGrid5->setCellText(0, 1, "E/N,  Td");
    StringGrid5->setCellText(0, 2, "Energy range, eV");
    return page;
}

QWidget* TForm4::buildSummaryPage() {
    auto* page = new QWidget;

    // The summary page is for display only: StringGrid8 takes no focus, and StringGrid7 and
    // StringGrid9 allow no editing.
    QGroupBox* mixture = group(page, "GroupBox8", "Gas Mixture Parameters", {8, 4, 270, 416});
    mixture->setStyleSheet("QGroupBox { color: blue; }");
    StringGrid8 = named(new Grid(3, 2, 0, 0, mixture), "StringGrid8");
    StringGrid8->setGeometry(8, 24, 254, 67);
    StringGrid8->setColumnWidths({140, 110});
    StringGrid8->setDefaultRowHeight(21);
    StringGrid8->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid8->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid8->setFocusPolicy(Qt::NoFocus);
    // The blue style sheet on the group box colours its title.
    StringGrid8->setSummaryLook(false);
    setColumn0(StringGrid8, {"Temperature, K", "Pressure, Torr", "Electron Conc., cm-3"});
    Label1 = label(mixture, "Label1", "Relative Concentrations", {8, 100, 240, 20});
    StringGrid7 = named(new Grid(1, 2, 0, 0, mixture), "StringGrid7");
    StringGrid7->setGeometry(8, 124, 254, 284);
    StringGrid7->setColumnWidths({120, 110});
    StringGrid7->setDefaultRowHeight(21);
    StringGrid7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid7->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid7->setSummaryLook(false);

    QGroupBox* field =
        group(page, "GroupBox9", "Electric Field and Program Parameters", {286, 4, 520, 416});
    field->setStyleSheet("QGroupBox { color: blue; }");
    Label3 = label(field, "Label3", "Direct", {8, 22, 160, 20});
    Label4 = label(field, "Label4", "", {170, 22, 200, 20});
    StringGrid9 = named(new Grid(1, 3, 0, 0, field), "StringGrid9");
    StringGrid9->setGeometry(8, 46, 322, 140);
    StringGrid9->setColumnWidths({40, 130, 130});
    StringGrid9->setDefaultRowHeight(19);
    StringGrid9->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid9->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid9->setSummaryLook(true);
    StringGrid9->setCellText(0, 2, "Energy range, eV");
    Label10 = label(field, "Label10", "Maxwellian Vorn Calculations       ", {340, 46, 172, 20});
    Label10->setStyleSheet("background-color: olive; color: lime;");
    Label10->hide();
    // Wide enough for its text in the font at hand, and the group for the label.
    Label10->resize(
        std::max(Label10->width(),
                 Label10->fontMetrics().horizontalAdvance(Label10->text()) + 2 * Label10->margin()),
        Label10->height());
    // The group is widened, never narrowed, to the label's right edge plus 9 pixels. Example: the
    // label at x 340 and 172 wide has right() 511, so the group stays at least 520 wide, its width
    // as set.
    field->resize(std::max(field->width(), Label10->geometry().right() + 9), field->height());
    StringGrid10 = named(new Grid(4, 2, 1, 0, field), "StringGrid10");
    StringGrid10->setGeometry(8, 194, 251, 88);
    StringGrid10->setColumnWidths({122, 125});
    StringGrid10->setDefaultRowHeight(21);
    StringGrid10->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid10->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid10->setSummaryLook(false);
    setColumn0(StringGrid10, kProgramParameterNames);

    Label2 = label(field, "Label2", "Output Text Information Mode:", {8, 292, 200, 20});
    Label5 = label(field, "Label5", "Brief", {210, 292, 120, 20});
    Label6 = label(field, "Label6", "Name of OutPut Files:", {8, 316, 200, 20});
    Label7 = label(field, "Label7", "Tmp", {210, 316, 300, 20});
    Label8 = label(field, "Label8", "Directory:", {8, 340, 200, 20});
    // Starts hidden with a placeholder size.
    Label9 = label(field, "Label9", "", {210, 340, 10, 10});
    Label9->hide();
    Memo1 = named(new QPlainTextEdit(field), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setGeometry(8, 362, 380, 46);
    BitBtn1 = named(new QPushButton("Execute", field), "BitBtn1");
    BitBtn1->setGeometry(400, 372, 110, 32);
    // The four labels that hold chosen values, rather than captions, are drawn in navy.
    for (QLabel* l : {Label3, Label4, Label5, Label7}) l->setStyleSheet("color: navy;");
    return page;
}
