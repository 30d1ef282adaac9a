/*
 * Shows the program's messages as modal QMessageBox dialogs, mapping Icon to Qt's icons and Qt's
 * button results back to Answer.
 */
#include "ui/platform/message_boxes.h"

#include <QMessageBox>

namespace ign::ui {
namespace {

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Information:
        return QMessageBox::Information;
    }
    // Reached only for a value outside the four named icons.
    return QMessageBox::NoIcon;
}

}  // namespace

void QtMessageBoxes::inform(QWidget* parent, const QString& text, const QString& title, Icon icon)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, parent);
    // exec blocks until the box is closed; with a single button its result is not needed.
    box.exec();
}

Answer QtMessageBoxes::askYesNoCancel(QWidget* parent, const QString& text, const QString& title,
                                      Icon icon)
{
    QMessageBox box(toQt(icon), title, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Cancel);
    // Escape, like closing the window, answers Cancel.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Any other result, such as closing the box, counts as Cancel.
        return Answer::Cancel;
    }
}

Answer QtMessageBoxes::askYesNo(QWidget* parent, const QString& text, const QString& title,
                                Icon icon)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    // Escape or closing the window answers No.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

}  // namespace ign::ui
