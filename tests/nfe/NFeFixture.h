#pragma once
// A demo database with what its NF-e needs, and test certificates.
#include "support/SchemaFixture.h"

#include "common/sql/NullValues.h"
#include "nfe/assinatura/CertificadoA1.h"
#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "shell/demo/DemoDatabase.h"
#include "shell/demo/NFeDemo.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace tarvelune::test {

inline constexpr const char* kCnpjDemo = "11222333000181";
inline constexpr const char* kCnpjOutraEmpresa = "99888777000166";

enum class Validade { Vigente, Vencido };

// A test A1 certificate at `caminho` under `senha`: the demo company's (or
// `cnpj`'s) in the name of `titular`, in force since yesterday for a year, or
// expired a year ago.
inline bool certificadoTeste(const QString& caminho, const QString& senha = QStringLiteral("segredo"),
                             Validade validade = Validade::Vigente, const char* cnpj = kCnpjDemo,
                             const QString& titular = QStringLiteral("DEMO"))
{
    const QDateTime agora = tarvelune::clock().now();
    const bool vigente = validade == Validade::Vigente;
    return nfe::criarCertificadoTeste(caminho, senha, QString::fromLatin1(cnpj), titular,
                                      vigente ? agora.addDays(-1) : agora.addDays(-400), vigente ? 365 : 30)
        .ok();
}

// The demo's rows and its NF-e data, the certificate at `certificado`.
inline bool prepararDemoNFe(Database& banco, const QString& certificado)
{
    const schema::ApplyResult dados = preencherDadosDemo(banco);
    if (!dados) {
        qWarning() << dados.statement << dados.error;
        return false;
    }
    const schema::ApplyResult nfe = preencherNFeDemo(banco, certificado);
    if (!nfe)
        qWarning() << nfe.statement << nfe.error;
    return bool(nfe);
}

// The certificates the refusals need, in a folder of the test's own: the
// demo company's in force, the same expired, another company's.
struct CertificadosTeste {
    QTemporaryDir pasta;
    QString valido;
    QString vencido;
    QString outraEmpresa;

    bool criar()
    {
        valido = pasta.filePath(QStringLiteral("valido.pfx"));
        vencido = pasta.filePath(QStringLiteral("vencido.p12"));
        outraEmpresa = pasta.filePath(QStringLiteral("outra.pfx"));
        return pasta.isValid() && certificadoTeste(valido)
               && certificadoTeste(vencido, QStringLiteral("segredo"), Validade::Vencido)
               && certificadoTeste(outraEmpresa, QStringLiteral("segredo"), Validade::Vigente, kCnpjOutraEmpresa,
                                   QStringLiteral("OUTRA"));
    }
};

// A demo sale by its client's CPF/CNPJ and kind.
inline qint64 transacaoDemo(Database& banco, const QString& documento, int tipo)
{
    return gfNuloInteiro(banco.scalar(SqlStatement(
        QStringLiteral("SELECT MIN(t.TransacaoID) FROM Transacao t, Pessoa p WHERE p.PessoaID = t.PessoaID "
                       "AND p.CpfCnpj = ? AND t.TipoTransacaoID = ?"),
        {documento, tipo})));
}

inline qint64 contar(Database& banco, const QString& consulta)
{
    return gfNuloInteiro(banco.scalar(SqlStatement(consulta, {})));
}

} // namespace tarvelune::test
