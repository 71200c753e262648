#pragma once
#include <QDialog>

class QPushButton;

namespace tarvelune::admin {

// "Sobre": the program, its version, the database in use and the support contact.
class frmSob : public QDialog {
    Q_OBJECT
public:
    explicit frmSob(QWidget* parent = nullptr);

    QPushButton* btnFechar = nullptr;
};

} // namespace tarvelune::admin
