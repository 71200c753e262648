#pragma once
#include <QDate>
#include <QString>

namespace tarvelune::nfe {

// The parts of an NF-e's access key, in the key's order.
struct PartesChave {
    int uf = 0;               // cUF, the IBGE code of the issuer's state
    QDate emissao;            // its year and month (AAMM)
    QString cnpj;             // 14 digits
    int modelo = 55;
    int serie = 0;            // 0 to 999
    qint64 numero = 0;        // nNF, 1 to 999 999 999
    int tipoEmissao = 1;      // tpEmis
    QString codigoNumerico;   // cNF, 8 digits
};

// The 44 digits: cUF(2) AAMM(4) CNPJ(14) mod(2) serie(3) nNF(9) tpEmis(1)
// cNF(8) and the check digit. Empty when a part does not fit its width.
QString montarChaveAcesso(const PartesChave& partes);

// 44 digits whose last is the check digit of the others.
bool chaveAcessoValida(const QString& chave);

// The key in groups of four digits, as the DANFE prints it.
QString chaveEmGrupos(const QString& chave);

// A random cNF: 8 digits, never the note's number written in 8 digits.
QString codigoNumericoAleatorio(qint64 numero);

} // namespace tarvelune::nfe
