// Message boxes behind an interface, so tests record what the program asks
// and answer as they like.
#pragma once

#include <QString>

#include "model/messages.h"

class QWidget;

namespace ign::ui {

enum class Answer { Ok, Yes, No, Cancel };

// The title of the window and of every message it shows.
inline QString windowCaption()
{
    return QString::fromUtf8(kWindowCaption);
}

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A message with an OK button.
    virtual void inform(QWidget* parent, const QString& text, const QString& title, Icon icon) = 0;
    // Yes, No and Cancel, Cancel being the default button.
    virtual Answer askYesNoCancel(QWidget* parent, const QString& text, const QString& title,
                                  Icon icon) = 0;
    // Yes and No, No being the default button.
    virtual Answer askYesNo(QWidget* parent, const QString& text, const QString& title,
                            Icon icon) = 0;
};

// The real boxes, QMessageBox.
class QtMessageBoxes final : public MessageBoxes {
public:
    void inform(QWidget* parent, const QString& text, const QString& title, Icon icon) override;
    Answer askYesNoCancel(QWidget* parent, const QString& text, const QString& title,
                          Icon icon) override;
    Answer askYesNo(QWidget* parent, const QString& text, const QString& title, Icon icon) override;
};

}  // namespace ign::ui
