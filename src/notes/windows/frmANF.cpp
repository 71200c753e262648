#include "notes/windows/frmANF.h"

#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/WindowPlacement.h"
#include "notes/layout/LayoutNota.h"
#include "notes/windows/CamposInteiros.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvelune::notas {

frmANF::frmANF(const ParametrosLayoutNota& parametros, QWidget* parent)
    : QDialog(parent), m_tipoNota(parametros.tipoNota), m_permissao(parametros.permissao)
{
    setObjectName(QStringLiteral("frmANF"));
    setWindowTitle(QStringLiteral("Ajustes da Nota Fiscal"));
    auto* grade = new QGridLayout;
    auto campo = [&](QLabel*& rotulo, QLineEdit*& edit, const char* nomeRotulo, const char* nome, const QString& texto,
                     int linha) {
        rotulo = new QLabel(texto, this);
        rotulo->setObjectName(QLatin1String(nomeRotulo));
        edit = new QLineEdit(QStringLiteral("0"), this);
        edit->setObjectName(QLatin1String(nome));
        edit->setMaxLength(8);
        edit->setToolTip(QStringLiteral("Em twips (567 por centímetro); valores negativos movem para cima ou para a esquerda."));
        rotulo->setBuddy(edit);
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(edit, linha, 1);
    };
    campo(lblHorizontal, txtHorizontal, "lblHorizontal", "txtHorizontal", QStringLiteral("Ajuste geral de Linha"), 0);
    campo(lblVertical, txtVertical, "lblVertical", "txtVertical", QStringLiteral("Ajuste geral de Coluna"), 1);

    btnGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnGravar->setAutoDefault(false);
    btnSairProduto = new QPushButton(QStringLiteral("&Sair"), this);
    btnSairProduto->setObjectName(QStringLiteral("btnSairProduto"));
    btnSairProduto->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSairProduto);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addLayout(botoes);

    for (QLineEdit* edit : {txtHorizontal, txtVertical}) {
        selecionarTextoAoFocar(edit);
        enterAcionaBotao(edit, btnGravar);
    }
    connect(btnGravar, &QPushButton::clicked, this, &frmANF::btnGravar_Click);
    connect(btnSairProduto, &QPushButton::clicked, this, &QDialog::reject);
}

void frmANF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_posicionada) {
        m_posicionada = true;
        gfCentralizarTela(this);
    }
}

void frmANF::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!campoInteiro(txtHorizontal, lblHorizontal, nivel) || !campoInteiro(txtVertical, lblVertical, nivel))
        return;
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Ampulheta ampulheta;
    const Resultado feita = aplicarAjusteGeral(unidadeOperacionalAtual(), m_tipoNota, *inteiroDe(txtHorizontal),
                                              *inteiroDe(txtVertical), m_permissao);
    ampulheta.liberar();
    if (feita.ok()) {
        gfExibirMensagemStatus(QStringLiteral("Gravação efetuada com êxito."));
        accept();
    }
}

} // namespace tarvelune::notas
