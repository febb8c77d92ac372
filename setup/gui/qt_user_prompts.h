/*
 * Each UserPrompts call opens a modal Qt dialog over the window given at construction; any other
 * UserPrompts, such as a scripted fake, can take its place.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include "setup/gui/user_prompts.h"

// The seam with real Qt message boxes, file dialogs and the override cursor.
class QtUserPrompts : public UserPrompts {
public:
    explicit QtUserPrompts(QWidget* parent) : m_parent(parent) {}

    void error(const QString& text) override;
    void warningYes(const QString& text) override;
    void warning(const QString& text) override;
    bool confirmYesNo(const QString& text) override;
    void information(const QString& text) override;
    std::optional<QString> openFile(const FileRequest& request) override;
    std::optional<QString> saveFile(const FileRequest& request) override;
    void setBusyCursor() override;
    void restoreCursor() override;

private:
    // Null once the window is deleted, so later dialogs open without a parent.
    QPointer<QWidget> m_parent;
};
