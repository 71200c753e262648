#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::contas {

// A current account of the company at a bank (ContaMovimento).
struct ContaCorrente {
    qint64 id = 0;              // 0: a new account
    QString numero;             // typed; dots are removed before it is stored
    QString digitoConta;
    QString agencia;            // typed; dots are removed
    QString digitoAgencia;
    qint64 bancoId = 0;         // the bank's PessoaID
    QDate dataInicial;
    Dinheiro saldoInicial;
};

struct ContaListada {
    qint64 id = 0;
    QString texto;              // "number - bank"
};

// The digits an account number of a bank may have: a bank whose code is 341
// uses exactly 5, every other bank 1 to 10.
struct LimitesNumero {
    int minimo = 1;
    int maximo = 10;
};
LimitesNumero limitesDoBanco(const QString& codigoBanco);

// The rules of the current accounts, without a window. The field of a
// refusal is its column (Numero, DigitoConta, Agencia, DigitoAgencia,
// PessoaID, DataInicial).
class RegrasConta {
public:
    // The number or agency as stored: without the dots typed in it.
    static QString semPontos(const QString& texto);
    static Resultado verificarValores(Database& banco, const ContaCorrente& conta);
    static Resultado verificar(const ContaCorrente& conta, const ContextoOperacao& contexto);
    static Resultado verificarUnica(Database& banco, const ContaCorrente& conta);
    static Resultado gravar(const ContaCorrente& conta, const ContextoOperacao& contexto);
    static Resultado excluir(qint64 id, const ContextoOperacao& contexto);
    static std::optional<ContaCorrente> carregar(Database& banco, qint64 id);
    static QList<ContaListada> contasDaUnidade(Database& banco, qint64 unidade);
};

} // namespace tarvelune::contas
