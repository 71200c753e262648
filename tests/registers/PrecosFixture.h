#pragma once
// The small set of rows the service and price tests build on: a service
// group with its ISS rate, a sub-group, a unit, a service nature, two cities,
// stock items inserted directly (the items register is not under test here)
// and services stored through the services rules.
#include "RegistersFixture.h"

#include "registers/services/RegrasServico.h"
#include "support/ContextoTeste.h"

#include <QString>

namespace tarvelune::test {

inline bool prepararCadastrosServico()
{
    return executar("UPDATE GrupoServico SET AliquotaISS = 2 WHERE GrupoServicoID = 1")
        && executar("INSERT INTO GrupoServico (GrupoServicoID, Descricao, UnidadeOperacionalID, CodigoPrefeitura, "
                    "AliquotaISS) VALUES (2, 'Consultoria', 7, '01015', 5)")
        && executar("INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao, UnidadeOperacionalID) "
                    "VALUES (1, 2, 'Auditoria', 7)")
        && executar("INSERT INTO SubGrupoServico (SubGrupoServicoID, GrupoServicoID, Descricao, UnidadeOperacionalID) "
                    "VALUES (2, 1, 'Manutenção', 7)")
        && executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) "
                    "VALUES (1, 'Hora', 'h', 7)")
        && executar("INSERT INTO Natureza (NaturezaID, Descricao, Codigo, SensoID, TipoNatureza, InfluenciaEstoque, "
                    "UnidadeOperacionalID) VALUES (1, 'Prestação de Serviço', '5.933', 2, 3, 0, 7)")
        && executar("INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, UnidadeOperacionalID) "
                    "VALUES (1, 'Campinas', '19', 1, 7)")
        && executar("INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, UnidadeOperacionalID) "
                    "VALUES (2, 'Santos', '13', 1, 7)");
}

// A service with the fixture's sub-group, unit and nature.
inline servicos::Servico novoServico(const QString& codigo, const QString& descricao, double valor = 100)
{
    servicos::Servico s;
    s.codigo = codigo;
    s.descricao = descricao;
    s.subGrupo = 1;
    s.unidadeMedida = 1;
    s.natureza = 1;
    s.centroCusto = 1;
    s.valor = Dinheiro::deDouble(valor);
    return s;
}

// Stores a service through the rules; its key, or 0.
inline qint64 gravarServicoTeste(const servicos::Servico& s)
{
    const Resultado r = servicos::gravarServico(s, test::contextoDeTeste());
    return r.ok() ? r.id : 0;
}

// A stock item row as the items register leaves it.
inline bool inserirProduto(qint64 id, const QString& codigo, const QString& descricao, double valor,
                           bool nacional = true, bool importado = false)
{
    return executar("INSERT INTO Produto (ProdutoID, Codigo, Descricao, ValorReais, Nacional, Importado, "
                    "UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?, 7)",
                    {id, codigo, descricao, valor, nacional ? 1 : 0, importado ? 1 : 0});
}

inline bool inserirTabela(qint64 id, const QString& nome)
{
    return executar("INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (?, ?)", {id, nome});
}

} // namespace tarvelune::test
