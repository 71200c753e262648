/*
 * Builds the Portuguese texts shown around a database upgrade: the titles, the confirmation before
 * it starts, the success note, failure and unsupported-version warnings, and the progress line.
 * Lines are joined with a bare carriage return, and versions are formatted by textoVersao and
 * wrapped in double quotes. The failure text reads UpgradeOutcome: status, failed step, cause and
 * the version reached.
 */
#include "schema/upgrade/UpgradeMessages.h"

#include "common/messages/ErroBanco.h"
#include "schema/upgrade/UpgradeEngine.h"
#include "schema/upgrade/VersionGate.h"

namespace tarvelune {

namespace {
// A lone carriage return, not CR LF, separates lines in every message.
const QString cr = QStringLiteral("\r");
const QString aspas = QStringLiteral("\"");
} // namespace

QString tituloConfirmacaoAtualizacao()
{
    return QStringLiteral("Atualização de Base de Dados");
}

QString tituloAtualizacaoSistema()
{
    return QStringLiteral("Atualização do Sistema");
}

// Shows the current and target versions and warns that no user may be in the system during the
// upgrade.
QString mensagemConfirmacaoAtualizacao(int versaoAtual, int versaoAlvo, const QString& tituloSistema)
{
    return QStringLiteral("Este computador possui a versão ") + aspas + textoVersao(versaoAtual) + aspas
        + QStringLiteral(" do Zelvarin ") + tituloSistema + QStringLiteral(",") + cr
        + QStringLiteral("você esta atualizando o sistema para a versão ") + aspas + textoVersao(versaoAlvo) + aspas
        + QStringLiteral(".") + cr + cr
        + QStringLiteral("É necessário que nenhum usuário esteja utilizando o sistema para que esta") + cr
        + QStringLiteral("atualização seja bem sucedida.") + cr + cr
        + QStringLiteral("Caso você tenha qualquer dúvida, entre em contato com nosso suporte técnico.") + cr;
}

QString mensagemAtualizacaoConcluida(int versaoAlvo, const QString& tituloSistema)
{
    return QStringLiteral("O Zelvarin ") + tituloSistema + QStringLiteral(" foi atualizado com sucesso para a versão ")
        + aspas + textoVersao(versaoAlvo) + aspas + QStringLiteral(".") + cr
        + QStringLiteral("Por favor, clique em OK e reinicie o Sistema.");
}

// A concurrency error takes precedence over the status: the text then only asks to log every user
// out, without step or version details.
QString mensagemAtualizacaoFalhou(const QString& tituloSistema, const UpgradeOutcome& outcome)
{
    const QString inicio =
        QStringLiteral("Atenção:") + cr + QStringLiteral("A Atualização não pode ser efetuada neste momento.") + cr;
    if (erroDeConcorrencia(outcome.causa))
        return inicio + QStringLiteral("A Base de Dados está sendo utilizada por outro usuário.") + cr
            + QStringLiteral("Por favor, retire todos os usuários do Zelvarin ") + tituloSistema
            + QStringLiteral(" e efetue a Atualização novamente.");
    QString onde;
    // FalhaCopia and FalhaPasso name the step. FalhaFinal, and any other status, report the
    // closing writes.
    switch (outcome.status) {
    case UpgradeOutcome::Status::FalhaCopia:
        onde = QStringLiteral("A cópia da base de dados anterior à etapa ") + textoVersao(outcome.passoComFalha)
            + QStringLiteral(" não pôde ser gravada.");
        break;
    case UpgradeOutcome::Status::FalhaPasso:
        onde = QStringLiteral("A etapa ") + textoVersao(outcome.passoComFalha) + QStringLiteral(" não pôde ser gravada.");
        break;
    default:
        onde = QStringLiteral("A conclusão da atualização não pôde ser gravada.");
        break;
    }
    // The version shown is versaoFinal, the last committed step, so the user learns where the
    // database stands.
    return inicio + onde + cr + textoErroBanco(outcome.causa) + cr + QStringLiteral("A base de dados está na versão ")
        + aspas + textoVersao(outcome.versaoFinal) + aspas
        + QStringLiteral(", com as etapas anteriores completas. Por favor, entre em contato com nosso suporte técnico.");
}

// Tells that nothing changed and gives the first version this program can upgrade from.
QString mensagemVersaoNaoSuportada(int versaoAtual, int primeiraSuportada, const QString& tituloSistema)
{
    return QStringLiteral("Atenção:") + cr + QStringLiteral("Esta base de dados está na versão ") + aspas
        + textoVersao(versaoAtual) + aspas + QStringLiteral(" do Zelvarin ") + tituloSistema + QStringLiteral(".") + cr
        + QStringLiteral("Esta versão do sistema atualiza somente bases a partir da versão ") + aspas
        + textoVersao(primeiraSuportada) + aspas + QStringLiteral(".") + cr
        + QStringLiteral("Nada foi alterado. Por favor, entre em contato com nosso suporte técnico.");
}

// Gives both the formatted version and the raw numbers. Step 42 of a run to 45 shows "(42 de 45)",
// a position against the target number rather than a count of steps.
QString textoProgressoAtualizacao(int versao, int versaoAlvo)
{
    return QStringLiteral("Atualizando a base de dados para a versão ") + textoVersao(versao) + QStringLiteral(" (")
        + QString::number(versao) + QStringLiteral(" de ") + QString::number(versaoAlvo) + QStringLiteral(")...");
}

} // namespace tarvelune
