/*
 * Builds the about dialog. A centred, enlarged bold title comes first, then one form row per entry
 * that linhasSobre returns for the current database, the session's configuration and its base
 * version. The dialog ends with a close button that accepts it.
 */
#include "admin/about/frmSob.h"

#include "admin/about/SobreTextos.h"
#include "admin/ui/ExibirResultado.h"
#include "common/session/Session.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "platform/db/Database.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::admin {

frmSob::frmSob(QWidget* parent) : QDialog(parent)
{
    setObjectName(janelas::frmSob);
    setWindowTitle(QStringLiteral("Sobre o Zelvarin ") + tituloSistemaEmUso());
    auto* corpo = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Zelvarin ") + tituloSistemaEmUso(), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont grande = titulo->font();
    // The title is scaled from the label's own font rather than set to a fixed size, so a 9 pt
    // default becomes 14.4 pt.
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    titulo->setFont(grande);
    titulo->setAlignment(Qt::AlignCenter);
    corpo->addWidget(titulo);

    auto* linhas = new QFormLayout;
    const QList<LinhaSobre> conteudo = linhasSobre(Database::current(), sessao().config, sessao().versaoBase);
    for (const LinhaSobre& linha : conteudo) {
        auto* valor = new QLabel(linha.valor, this);
        // Each value label takes the row's nome as its object name, so a single row's value can be
        // found by name.
        valor->setObjectName(linha.nome);
        valor->setTextInteractionFlags(Qt::TextSelectableByMouse);
        valor->setWordWrap(true);
        linhas->addRow(linha.rotulo + u':', valor);
    }
    corpo->addLayout(linhas);

    auto* botoes = new QHBoxLayout;
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setDefault(true);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    corpo->addLayout(botoes);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(480);
    // The size is fixed before centring, so gfCentralizarTela works from the final width and
    // height.
    adjustSize();
    gfCentralizarTela(this);
}

} // namespace tarvelune::admin
