/*
 * Finds the password that opens a certificate file. It looks first in the password file beside the
 * certificate, then in an in-memory map for this run, and otherwise asks the user until a password
 * opens the file or the user gives up. The functions here trim the path they are given, and the
 * session map keys entries by the canonical path, so different spellings of one file share an
 * entry. Passwords from the session or typed by the user are tried on the certificate's current
 * bytes before they are returned.
 */
#include "nfe/assinatura/SenhaCertificado.h"

#include "nfe/assinatura/CertificadoA1.h"
#include "platform/system/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>

namespace tarvelune::nfe {

namespace {
// One name for one file, however the path was written.
QString chave(const QString& caminho)
{
    // canonicalFilePath resolves links and "..", but it is empty for a file that does not exist,
    // so the absolute path is used then.
    const QFileInfo info(caminho.trimmed());
    const QString canonico = info.canonicalFilePath();
    return canonico.isEmpty() ? info.absoluteFilePath() : canonico;
}
} // namespace

SenhasDaSessao& SenhasDaSessao::instancia()
{
    // A function-local static, built on the first call and shared by every later call.
    static SenhasDaSessao sessao;
    return sessao;
}

std::optional<QString> SenhasDaSessao::senha(const QString& caminhoCertificado) const
{
    const auto it = m_senhas.constFind(chave(caminhoCertificado));
    if (it == m_senhas.cend())
        return std::nullopt;
    return *it;
}

void SenhasDaSessao::guardar(const QString& caminhoCertificado, const QString& senha)
{
    m_senhas.insert(chave(caminhoCertificado), senha);
}

void SenhasDaSessao::esquecer(const QString& caminhoCertificado) { m_senhas.remove(chave(caminhoCertificado)); }

void SenhasDaSessao::esquecerTodas() { m_senhas.clear(); }

bool senhaEmArquivo(const QString& caminhoCertificado)
{
    return QFileInfo::exists(caminhoSenha(caminhoCertificado.trimmed()));
}

Lido<QString> senhaDoCertificado(const QString& caminhoCertificado, const PedirSenha& pedir, SenhasDaSessao& sessao)
{
    const QString caminho = caminhoCertificado.trimmed();
    // The password file takes precedence, and its content is returned without being tried on the
    // certificate.
    if (senhaEmArquivo(caminho))
        return senhaGuardada(caminho);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return Lido<QString>::falha(QStringLiteral("O arquivo do certificado digital %1 não pôde ser lido.").arg(caminho));
    const QByteArray pkcs12 = arquivo.readAll();
    QString aviso;
    // The session's, while it still opens the file (a new certificate may
    // have been put in its place).
    if (const std::optional<QString> guardada = sessao.senha(caminho)) {
        // A stale entry is dropped, and the next prompt's aviso explains why it asks again.
        if (lerCertificadoA1(pkcs12, *guardada))
            return *guardada;
        sessao.esquecer(caminho);
        aviso = QString::fromUtf8(kSenhaCertificadoErrada) + u' ' + QString::fromUtf8(kDigiteNovamente);
    }
    // An empty pedir means there is no prompt, so the function fails at once. Otherwise it loops
    // until a password opens the file or pedir returns nothing.
    while (pedir) {
        const std::optional<QString> digitada = pedir(aviso);
        if (!digitada)
            break;
        if (lerCertificadoA1(pkcs12, *digitada)) {
            sessao.guardar(caminho, *digitada);
            return *digitada;
        }
        aviso = QString::fromUtf8(kSenhaCertificadoErrada) + u' ' + QString::fromUtf8(kDigiteNovamente);
    }
    return Lido<QString>::falha(QString::fromUtf8(kSenhaNaoInformada));
}

Resultado guardarSenhaEmArquivo(const QString& caminhoCertificado, const QString& senha)
{
    const QString caminho = caminhoCertificado.trimmed();
    // The password must open the certificate before anything is written, so a wrong one never
    // reaches the disk.
    if (!lerCertificadoA1(caminho, senha))
        return Resultado::recusado(QStringLiteral("Senha"), QString::fromUtf8(kSenhaCertificadoErrada));
    QString erro;
    if (!writePrivateFile(caminhoSenha(caminho), senha.toUtf8() + '\n', &erro))
        return Resultado::falhou(
            QStringLiteral("A senha não pôde ser guardada no arquivo %1.").arg(caminhoSenha(caminho)), erro);
    return Resultado::sucesso();
}

Resultado esquecerSenha(const QString& caminhoCertificado, SenhasDaSessao& sessao)
{
    const QString caminho = caminhoCertificado.trimmed();
    sessao.esquecer(caminho);
    const QString arquivo = caminhoSenha(caminho);
    // A missing password file is not an error; only a failed removal of an existing one is.
    if (QFileInfo::exists(arquivo) && !QFile::remove(arquivo))
        return Resultado::falhou(QStringLiteral("O arquivo %1, que guarda a senha, não pôde ser apagado.").arg(arquivo));
    return Resultado::sucesso();
}

} // namespace tarvelune::nfe
