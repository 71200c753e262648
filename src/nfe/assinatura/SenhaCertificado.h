#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace tarvelune::nfe {

// The certificates' passwords typed in this run of the program, by
// certificate file: kept in memory only, never logged, never written.
class SenhasDaSessao {
public:
    static SenhasDaSessao& instancia();
    std::optional<QString> senha(const QString& caminhoCertificado) const;
    void guardar(const QString& caminhoCertificado, const QString& senha);
    void esquecer(const QString& caminhoCertificado);
    void esquecerTodas();

private:
    QHash<QString, QString> m_senhas;
};

// Asks the user for the password; `aviso` says why it asks again (empty the
// first time). Nothing when the user gave up.
using PedirSenha = std::function<std::optional<QString>(const QString& aviso)>;

// The password an NF-e is signed with: the one kept beside the certificate
// ("<certificado>.senha", its owner's alone) when that file exists, else the
// one typed earlier in this session while it opens the file, else asked: each answer tried on the
// certificate, a wrong one asked again saying so, the right one kept for the
// session. Refused when the user gives up or the file cannot be read.
Lido<QString> senhaDoCertificado(const QString& caminhoCertificado, const PedirSenha& pedir,
                                 SenhasDaSessao& sessao = SenhasDaSessao::instancia());

// Whether the password is kept in the file beside the certificate.
bool senhaEmArquivo(const QString& caminhoCertificado);
// Keeps the password in the file beside the certificate, for its owner
// alone (0600), once it opens the certificate.
Resultado guardarSenhaEmArquivo(const QString& caminhoCertificado, const QString& senha);
// Forgets the password: the session's and the file beside the certificate.
Resultado esquecerSenha(const QString& caminhoCertificado, SenhasDaSessao& sessao = SenhasDaSessao::instancia());

inline constexpr const char* kSenhaNaoInformada =
    "A senha do certificado digital não foi informada: a NF-e não foi emitida.";
inline constexpr const char* kDigiteNovamente = "Digite a senha novamente.";

} // namespace tarvelune::nfe
