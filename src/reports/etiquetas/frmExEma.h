#pragma once
#include "reports/etiquetas/ParametrosExportacaoEmails.h"

#include <QWidget>

class QPushButton;

namespace tarvelune {
class EscolhaPasta;
}

namespace tarvelune::relatorios {

// "Exportação de E-mails": writes the e-mail addresses of the selection
// frmRelMa made into MalaDireta.txt in the chosen folder.
class frmExEma : public QWidget {
    Q_OBJECT
public:
    explicit frmExEma(const ParametrosExportacaoEmails& parametros, QWidget* parent = nullptr);

    EscolhaPasta* pasta = nullptr;
    QPushButton* btnExportar = nullptr;
    QPushButton* btnSair = nullptr;

public slots:
    void btnExportar_Click();

private:
    ParametrosExportacaoEmails m_parametros;
};

} // namespace tarvelune::relatorios
