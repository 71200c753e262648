#pragma once
#include "common/money/Dinheiro.h"

#include <QString>

namespace tarvelune::servicos {

// A service as the services window edits it: what service lines copy (price,
// commission, the tax rates and the four retentions) and how it is filed.
struct Servico {
    qint64 id = 0;             // 0: not stored yet
    qint64 centroCusto = 0;
    QString codigo;            // the reference
    QString descricao;
    qint64 subGrupo = 0;
    qint64 unidadeMedida = 0;
    qint64 natureza = 0;
    Dinheiro valor;
    Quantidade comissao = Quantidade::de(0, 2);
    Quantidade iss = Quantidade::de(0, 2);
    Quantidade pis = Quantidade::de(0, 2);
    Quantidade cssl = Quantidade::de(0, 2);
    Quantidade inss = Quantidade::de(0, 2);
    Quantidade cofins = Quantidade::de(0, 2);
    Quantidade irrf = Quantidade::de(0, 2);
    bool retencaoISS = false;
    bool retencaoINSS = false;
    bool retencaoPIS = false;
    bool retencaoIRRF = false;
};

// The greatest description the services window takes.
inline constexpr int kMaximoDescricaoServico = 100;

} // namespace tarvelune::servicos
