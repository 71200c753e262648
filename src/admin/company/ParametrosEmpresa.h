#pragma once
#include "common/money/Dinheiro.h"
#include "common/outcome/Resultado.h"

#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::admin {

// The company parameters: the single Configuracao row and the company's party.
struct ParametrosEmpresa {
    qint64 clienteId = 7;
    QString nome;
    QString cnpj;                          // digits
    QString tipoEmpresa;                   // the digits of the activities, "13"
    bool simplesEstadual = false;          // PercentualICMS is the rate; -1 when not
    Quantidade percentualIcms = Quantidade::de(0, 5);
    Quantidade aliquotaFrete = Quantidade::de(0, 2);
    qint64 estadoId = 0;
    bool notaFiscalUnificada = false;
    bool bloqueioVendaNegativa = false;
    bool exibirAoIniciar = true;           // ApresentarTipoEmpresaID
    bool utilizarImpressoraFiscal = false;
    bool descricaoLongaOrcamentoPedido = false;
    bool utilizarRevendedorConsumidor = false;
    bool obrigatoriedadeTransporte = false;
    bool permiteDuplicidadeItem = false;
    bool imprimirDescontoEspecial = false;
    bool aliquotaIcmsProduto = false;
    bool produtoLote = false;
    bool importarPedidoAprovado = false;
    bool pedidoPadronizado = false;
    bool gerarCodigoProduto = false;
    int optanteSimplesFederal = -1;        // 0..3; -1 when not chosen (Null)
    Quantidade aliquotaSimplesFederal = Quantidade::de(0, 2); // options 1 and 2 only
    QString caminhoLogotipo;
};

// The digits of the ticked activities in order: Indústria 1, Comércio 2,
// Serviço 3, Venda Balcão 4.
QString tipoEmpresaDe(bool industria, bool comercio, bool servico, bool vendaBalcao);

std::optional<ParametrosEmpresa> lerParametrosEmpresa(Database& database);

// Checks the values the way the window does before saving: name, a valid
// CNPJ, at least one activity, a Receita Federal option. The field of the
// first failure comes back in `campo`.
Resultado verificarParametrosEmpresa(const ParametrosEmpresa& p);

// The main window reads the company's activities and the unified note once,
// when it loads (its menus follow them): a change of either takes effect only
// when the program starts again. The other values are read where they are used.
bool exigeReinicio(const ParametrosEmpresa& antes, const ParametrosEmpresa& depois);

// Writes Configuracao and the company's party (Nome, NomeFantasia, CpfCnpj)
// in one transaction. The Simples rate is written for options 1 and 2 only
// (0 otherwise); PercentualICMS is -1 without the state Simples.
Resultado gravarParametrosEmpresa(Database& database, const ParametrosEmpresa& p);

} // namespace tarvelune::admin
