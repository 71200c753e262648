#pragma once
#include <QDate>
#include <QLineEdit>
#include <QTime>

#include <optional>

namespace tarvelune {

// A masked date field: shows "__/__/____" when empty, takes digits only, and
// selects its whole text when it gets the focus. texto() is what the user
// sees, blanks of the mask included (the checks read it so).
class CampoData : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoData(QWidget* parent = nullptr);

    QString texto() const { return displayText(); }
    // Nothing typed: the empty mask.
    bool vazio() const;
    // The date typed, when it is a real calendar date.
    std::optional<QDate> data() const;
    // Shows the date; an invalid date empties the field.
    void definirData(const QDate& data);

    // Enter in the field: an empty or real date moves on to the next field;
    // a date that does not exist (31/02/2024) fails as any check does (its
    // label red, a beep, the message) and keeps the cursor. True when it moved on.
    bool sairComEnter();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A masked time field: "__:__" when empty, hours and minutes.
class CampoHora : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoHora(QWidget* parent = nullptr);

    QString texto() const { return displayText(); }
    bool vazio() const;
    // The time typed, when hours are 0 to 23 and minutes 0 to 59.
    std::optional<QTime> hora() const;
    // Shows "hh:mm"; an invalid time empties the field.
    void definirHora(const QTime& hora);
};

} // namespace tarvelune
