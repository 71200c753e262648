#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeView;

namespace tarvelune {
class EscolhaPasta;
}

namespace tarvelune::admin {

// "Backup de Base de Dados": copies the embedded database, while everyone
// goes on working, into a folder the user picks, under a name with the
// working date and the time. The copy is checked before it is reported done.
class frmBack : public QDialog {
    Q_OBJECT
public:
    explicit frmBack(QWidget* parent = nullptr);

    QComboBox* Drive1 = nullptr;
    QTreeView* Dir1 = nullptr;
    QLabel* panCaminho = nullptr;
    QProgressBar* prgBackup = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;

    // The folder the copy goes to.
    QString pastaEscolhida() const;
    void escolherPasta(const QString& pasta);

public slots:
    void btnGravar_Click();
    void btnSair_Click() { close(); }

private:
    EscolhaPasta* pasta = nullptr;
};

} // namespace tarvelune::admin
