#include "common/lookups/PostalCode.h"

#include "common/lookups/BuscaCep.h"
#include "common/session/ContextoOperacao.h"

#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QDir>


namespace tarvelune {

namespace {

bool falhar(Ampulheta& ampulheta, const QString& descricao)
{
    ampulheta.liberar();
    gfExibirMensagemStatus(QString::fromUtf8(kMensagemErroCep));
    if (!descricao.isEmpty())
        dialogs().message(descricao, tituloUsuario(), DialogIcon::Error);
    return false;
}

// A read shows its description; a write that failed is shown as every write
// is, the status bar then telling that the look-up failed. A name too long for
// its column (it came from the postal-code file: no field of the window holds
// it) is told by the description that names the column.
bool falhar(Ampulheta& ampulheta, const Resultado& resultado)
{
    if (resultado.mensagem.isEmpty())
        return falhar(ampulheta, resultado.detalhe);
    ampulheta.liberar();
    const bool textoLongo = resultado.situacao == Situacao::Recusado && !resultado.detalhe.isEmpty();
    mostrarResultado(textoLongo ? Resultado::falhou(resultado.detalhe) : resultado);
    gfExibirMensagemStatus(QString::fromUtf8(kMensagemErroCep));
    return false;
}

} // namespace

QString arquivoBaseCep()
{
    return QDir(sessao().config.caminhoRede).filePath(QStringLiteral("Cep.db"));
}

bool gfBuscarCEP(const QString& cep, QString& logradouro, QString& complemento, qint64& bairroId)
{
    Ampulheta ampulheta;
    const BuscaCep busca = buscarCep(cep, arquivoBaseCep(), contextoDaSessao(PermissaoTela::Gravacao));
    if (!busca.resultado.ok())
        return falhar(ampulheta, busca.resultado);
    if (!busca.endereco)
        return false;
    logradouro = busca.endereco->logradouro;
    complemento = busca.endereco->complemento;
    bairroId = busca.endereco->bairroId;
    return true;
}

} // namespace tarvelune
