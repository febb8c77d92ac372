// The viewer entries, closing the window, and errors caught at the event loop.
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "setup/gui/qt_user_prompts.h"
#include "setup/gui/tests/gui_fixture.h"
#include "setup/gui/vorn_application.h"

// Exercises the viewer menu entries, closing the form, and the application's handling of an
// exception thrown inside an event handler.
class ViewersTest : public QObject {
    Q_OBJECT

private slots:
    void viewerEntriesWorkBeforeAnyDataBank() {
        GuiFixture f;
        f.form().View1->trigger();
        f.form().View1->trigger();
        f.form().View2->trigger();
        // Each trigger calls its viewer's init again, and both work with no data bank loaded.
        QCOMPARE(GuiFixture::viewerCalls(), (QStringList{"Ch_Init", "Ch_Init", "Crs_Init"}));
        f.loadBank();
        f.form().View2->trigger();
        QCOMPARE(GuiFixture::viewerCalls().last(), QString("Crs_Init"));
    }

    void exitReleasesTheViewerThenTheCrossSectionViewer() {
        GuiFixture f;
        f.form().View1->trigger();
        // Clearing first leaves only the calls made by Exit1.
        GuiFixture::viewerCalls().clear();
        f.form().Exit1->trigger();
        QVERIFY(!f.form().isVisible());
        // The results viewer is released before the cross-section viewer.
        QCOMPARE(GuiFixture::viewerCalls(), (QStringList{"Ch_Destroy", "Crs_Destroy"}));
    }

    void closeBoxReleasesBothEvenWhenNeverOpened() {
        GuiFixture f;
        // close returns true, and both releases happen though no viewer was ever opened.
        QVERIFY(f.form().close());
        QCOMPARE(GuiFixture::viewerCalls(), (QStringList{"Ch_Destroy", "Crs_Destroy"}));
    }

    void linkedLibrariesOpenAndReleaseTheirWindows() {
        TForm4 form(std::make_unique<FakePrompts>());
        form.show();
        const auto visibleWindows = [] {
            int n = 0;
            for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible() ? 1 : 0;
            return n;
        };
        const int before = visibleWindows();
        form.View1->trigger();  // the results viewer's window comes up
        QVERIFY(visibleWindows() > before);
        form.View2->trigger();  // the stand-in shows nothing
        form.close();
        QApplication::processEvents();
        // The count before includes the form itself, so one fewer means the form and the results
        // viewer's window are both gone.
        QCOMPARE(visibleWindows(), before - 1);
    }

    void anExceptionInAHandlerIsShownAndTheProgramGoesOn() {
        auto* app = static_cast<VornApplication*>(qApp);
        QStringList shown;
        // Errors caught by the application go to this list instead of a message box.
        app->setErrorReporter([&](const QString& text) { shown << text; });
        QPushButton button;
        int clicks = 0;
        connect(&button, &QPushButton::clicked, [&] {
            if (++clicks == 1) throw std::runtime_error("disk on fire");
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        // The second click reaches the handler, so the event loop went on after the first click
        // threw.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(shown, QStringList{"disk on fire"});
    }

    void realMessageBoxesHaveTheirButtons() {
        QtUserPrompts prompts(nullptr);
        struct Seen {
            // The defaults show a box that never came up as NoIcon and an empty text.
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            QMessageBox::StandardButtons buttons;
            QString text;
            Qt::TextFormat format = Qt::AutoText;
        } seen;
        // Looks at the box once it is up and presses `answer`.
        auto answerWith = [&seen](QMessageBox::StandardButton answer) {
            // The prompt call blocks in the box's own event loop; the zero timer fires inside that
            // loop, once the box is the active modal widget.
            QTimer::singleShot(0, [&seen, answer] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                seen = {box->icon(), box->standardButtons(), box->text(), box->textFormat()};
                box->button(answer)->click();
            });
        };
        answerWith(QMessageBox::Yes);
        // A warning offers only the Yes button.
        prompts.warningYes("gone");
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Yes));
        QCOMPARE(seen.text, QString("gone"));

        answerWith(QMessageBox::No);
        // confirmYesNo returns false for No and true for Yes.
        QVERIFY(!prompts.confirmYesNo("sure?"));
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        answerWith(QMessageBox::Yes);
        QVERIFY(prompts.confirmYesNo("sure?"));

        // A path or a solver message is shown as it stands, never read as markup.
        answerWith(QMessageBox::Ok);
        prompts.error("<b>bad</b>");
        QCOMPARE(seen.icon, QMessageBox::Critical);
        // Plain text keeps the tags from being read as markup.
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        answerWith(QMessageBox::Ok);
        prompts.information("note");
        QCOMPARE(seen.icon, QMessageBox::Information);
    }

    void aFailedStoreLoadLeavesTheModelAsItWas() {
        auto* app = static_cast<VornApplication*>(qApp);
        QStringList shown;
        app->setErrorReporter([&](const QString& text) { shown << text; });
        GuiFixture f;
        f.loadBank();
        f.checkGas(0);
        // A folder where the database file should be: the store cannot open it.
        QDir(f.dir()).mkdir("mixdb1.mdb");
        // The load runs from the event loop, so its error reaches the application's reporter
        // instead of leaving the test.
        QTimer::singleShot(0, &f.form(), &TForm4::Load1Click);
        QTRY_COMPARE(shown.size(), 1);
        // The four gases, the check on the first and the first grid cell are all as they were
        // before the load.
        QCOMPARE(f.model().GasCount, 4);
        QVERIFY(f.model().GasChecked[0]);
        QCOMPARE(f.form().StringGrid2->cellText(0, 0).trimmed(), QString("AR"));
    }
};

int main(int argc, char** argv) {
    // The tests cast qApp to VornApplication, so main builds one and runs the tests under it.
    VornApplication app(argc, argv);
    ViewersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gui_viewers_test.moc"
