#pragma once
#include <QWidget>

class QPushButton;

namespace tarvelune {

// The season's greeting card, opened by the main window for working dates
// from 20 to 31 December.
class frmNatal : public QWidget {
    Q_OBJECT
public:
    explicit frmNatal(QWidget* parent = nullptr);

    QPushButton* btnFechar = nullptr;

    // The lines of the card, in order.
    static QStringList linhas();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_colocada = false;
};

} // namespace tarvelune
