/*
 * Copies the prices of one price table into another. Both lists are made by listaTabelas, which
 * reloads the table names each time a list opens and keeps the chosen table's key as the list's
 * tag, clearing that tag as soon as the user types. btnGravar_Click reads the tags only after
 * every field check passes, refuses the same table on both sides, asks for confirmation and runs
 * copiarTabela under a busy pointer. On success it reports how many prices were copied and how
 * many were kept in the destination, then clears both lists for the next copy.
 */
#include "registers/prices/frmCTpre.h"

#include "common/access/AccessControl.h"
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/lookups/GeneralLists.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/NomesJanelas.h"
#include "platform/ui/Dialogs.h"
#include "registers/pattern/GravacaoTransacional.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/prices/CopiaTabelaPreco.h"
#include "registers/services/JanelaApoio.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::precos {

using cadastros::ListaPesquisa;

namespace {

// Puts the label and the search list side by side in the frame; the suffix names both, so "Origem"
// gives lblOrigem and cmbOrigem. The label comes back through rotulo so the caller's field is set,
// and it is passed to the lookup for its messages.
ListaPesquisa* listaTabelas(QGroupBox* moldura, QLabel*& rotulo, const QString& sufixo)
{
    rotulo = novoRotulo(QStringLiteral("lbl") + sufixo, QStringLiteral("Descrição"), moldura);
    auto* lista = new ListaPesquisa(moldura);
    lista->setObjectName(QStringLiteral("cmb") + sufixo);
    lista->setMinimumWidth(300);
    auto* linha = new QHBoxLayout(moldura);
    linha->addWidget(rotulo);
    linha->addWidget(lista, 1);
    // The entries are rebuilt on every opening, so table names added or renamed since the window
    // was made are offered.
    QObject::connect(lista, &ListaPesquisa::abrindo, lista, [lista, rotulo] {
        lista->substituirEntradas([rotulo](QComboBox* c) {
            gfMontarComboPesquisa(c, rotulo, QStringLiteral("GrupoTabelaPreco"), QStringLiteral("GrupoTabelaPrecoID"),
                                  QStringLiteral("Descricao"));
        });
    });
    // A negative index means no entry, and the tag is left as it was.
    QObject::connect(lista, &ListaPesquisa::escolhida, lista, [lista](int indice) {
        if (indice >= 0)
            definirTagCampo(lista, QString::number(gfNuloInteiro(lista->itemData(indice))));
    });
    // Each keystroke drops the tag, so the key of an earlier choice never stands behind text the
    // user has since edited.
    QObject::connect(lista->lineEdit(), &QLineEdit::textEdited, lista,
                     [lista] { definirTagCampo(lista, QString()); });
    return lista;
}

} // namespace

frmCTpre::frmCTpre(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(janelas::frmCTpre);
    setWindowTitle(QStringLiteral("Duplicar Tabelas de Preço"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    auto* fraOrigem = new QGroupBox(QStringLiteral("Tabela Origem"), this);
    fraOrigem->setObjectName(QStringLiteral("fraOrigem"));
    cmbOrigem = listaTabelas(fraOrigem, lblOrigem, QStringLiteral("Origem"));
    auto* fraDestino = new QGroupBox(QStringLiteral("Tabela Destino"), this);
    fraDestino->setObjectName(QStringLiteral("fraDestino"));
    cmbDestino = listaTabelas(fraDestino, lblDestino, QStringLiteral("Destino"));
    btnGravar = novoBotao(QStringLiteral("btnGravar"), QStringLiteral("&Gravar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(fraOrigem);
    corpo->addWidget(fraDestino);
    corpo->addLayout(botoes);
    // The window keeps the size its layout asks for and cannot be resized.
    setFixedSize(sizeHint());

    servicos::escapeFecha(this);
    // Enter in the destination list acts as a click on Gravar.
    enterAcionaBotao(cmbDestino, btnGravar);
    connect(btnGravar, &QPushButton::clicked, this, &frmCTpre::btnGravar_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharJanela(this); });
}

void frmCTpre::limpar()
{
    // Both lists lose tag, entries and text; the entries come back on the next opening.
    for (ListaPesquisa* lista : {cmbOrigem, cmbDestino}) {
        definirTagCampo(lista, QString());
        lista->clear();
        lista->setEditText(QString());
    }
}

void frmCTpre::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // The checks run in order and stop at the first failure: origin informed, at most 30
    // characters, chosen from the list; then the same three for the destination. Only after all
    // six pass are the tags read as keys.
    if (!gfCampoInformado(cmbOrigem, lblOrigem, nivel) || !gfTamanhoMaximo(cmbOrigem, lblOrigem, 30, nivel)
        || !gfCampoEscolhido(cmbOrigem, lblOrigem, nivel) || !gfCampoInformado(cmbDestino, lblDestino, nivel)
        || !gfTamanhoMaximo(cmbDestino, lblDestino, 30, nivel) || !gfCampoEscolhido(cmbDestino, lblDestino, nivel))
        return;
    const qint64 origem = tagCampoId(cmbOrigem);
    const qint64 destino = tagCampoId(cmbDestino);
    // Copying a table onto itself is refused, with the message on the destination field.
    if (origem == destino) {
        reprovarCampo(cmbDestino, lblDestino, mensagemDestinoIgualOrigem(), nivel, false);
        return;
    }
    aprovarCampo(lblDestino);
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    ResultadoCopia copia;
    {
        Ampulheta ampulheta;
        copia = copiarTabela(origem, destino, contextoDaSessao(permissaoDe(this)));
    }
    // A failed copy is reported on the destination field and both choices stay as they are.
    if (!mostrarResultado(copia.resultado, cmbDestino, lblDestino))
        return;
    QString mensagem = QStringLiteral("Gravação efetuada com êxito. Preços copiados: %1.").arg(copia.copiadas);
    // Prices the destination already has are kept and counted apart; with 12 copied and 3 kept the
    // message ends "Preços copiados: 12. Já existentes na tabela de destino e mantidos: 3.", and
    // with none kept the second sentence is left out.
    if (copia.ignoradas > 0)
        mensagem += QStringLiteral(" Já existentes na tabela de destino e mantidos: %1.").arg(copia.ignoradas);
    gfExibirMensagemStatus(mensagem);
    dialogs().message(mensagem, tituloEmpresa(), DialogIcon::Information);
    // The same message goes to the status bar and to a dialog before the form is cleared.
    limpar();
    cmbOrigem->setFocus();
}

} // namespace tarvelune::precos
