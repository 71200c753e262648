#include "registers/parties/ControlesPessoa.h"

#include "common/lookups/GeneralLists.h"
#include "common/lookups/RecordField.h"
#include "common/lookups/SingleValues.h"
#include "common/ui/FieldServices.h"
#include "registers/parties/DadosPessoa.h"
#include "registers/parties/RegrasPessoa.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace tarvelune::pessoas {

QToolButton* novoBotaoBusca(const char* nome, const QString& dica, QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(dica);
    return b;
}

cadastros::ListaPesquisa* novaLista(const char* nome, QWidget* pai, bool editavel)
{
    auto* l = new cadastros::ListaPesquisa(pai, editavel);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

qint64 escolhidoEm(const QComboBox* lista)
{
    const int i = lista->currentIndex();
    return i >= 0 ? lista->itemData(i).toLongLong() : 0;
}

void mostrarNaLista(QComboBox* lista, qint64 id, const QString& tabela, const QString& coluna)
{
    if (id == 0)
        limparRegistro(lista);
    else
        mostrarRegistro(lista, id, gfBuscarCampo(id, tabela, coluna));
}

QString mascaraDocumento(int tipoPessoa)
{
    return tipoPessoa == kPessoaJuridica ? QStringLiteral("99.999.999/9999-99;_") : QStringLiteral("999.999.999-99;_");
}

void aplicarTipoPessoa(const CamposTipoPessoa& c, int tipoPessoa)
{
    const bool juridica = tipoPessoa == kPessoaJuridica;
    const QString digitos = normalizarDocumento(c.documento->text());
    c.documento->setInputMask(mascaraDocumento(tipoPessoa));
    c.documento->setText(digitos);
    c.rotuloDocumento->setText(legendaDocumento(tipoPessoa));
    c.rotuloIE->setText(juridica ? QStringLiteral("I.E.") : QStringLiteral("R.G."));
    c.rotuloNome->setText(juridica ? QStringLiteral("Razão") : QStringLiteral("Nome"));
    c.rotuloAtividade->setText(juridica ? QStringLiteral("Atividade") : QStringLiteral("Est. Civil"));
}

void montarListaAtividade(cadastros::ListaPesquisa* lista, bool juridica)
{
    const qint64 atual = escolhidoEm(lista);
    lista->substituirEntradas([juridica](QComboBox* c) {
        if (juridica)
            gfMontarComboFixaPesquisa(c, nullptr, "AtividadeComercial", "AtividadeComercialID", "Descricao", false);
        else
            gfMontarComboFixaPesquisa(c, nullptr, "EstadoCivil", "EstadoCivilID", "Descricao", false);
    });
    gfPosicionarComboFixa(lista, atual);
}

} // namespace tarvelune::pessoas
