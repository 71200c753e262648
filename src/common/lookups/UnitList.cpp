/*
 * Builds the operational-unit list and keeps the unit that other windows work in. carregarUnidades
 * reads the units a user group may use into a ListaUnidades. preencherListaUnidades copies them
 * into a combo box with its signals blocked. unidadeOperacionalAtual reads the installed list,
 * held through a QPointer, or the fixed identifier when no list is installed.
 * recarregarListaUnidades repeats the read for the session's group and refills the installed list
 * only when that read succeeded.
 */
#include "common/lookups/UnitList.h"

#include "common/format/Documents.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QPointer>

namespace tarvelune {

namespace {

// Passed to gfFormatarCPFCNPJ so each unit's CpfCnpj is formatted as a legal-entity number in the
// entry's text.
constexpr int kTipoPessoaJuridica = 2;

// The QPointer becomes null when the list is destroyed, so unidadeOperacionalAtual falls back to
// g_unidadeFixa instead of reading a deleted widget.
QPointer<QComboBox> g_lista;
qint64 g_unidadeFixa = 0;

QString tituloSistema()
{
    const QString titulo = sessao().tituloSistema;
    return titulo.isEmpty() ? QString::fromLatin1(Session::tituloSistemaPadrao) : titulo;
}

// A unit without CpfCnpj sorts first on every engine (the server engines
// would put it last), so the default unit does not depend on the engine.
SqlStatement consultaUnidades(qint64 grupoUsuarioId)
{
    // Group 1 reads Pessoa alone, with no per-group table and no Padrao column. Its units are
    // PessoaID 7 and every PessoaID below -1.
    if (grupoUsuarioId == 1)
        return SqlStatement(QStringLiteral("SELECT PessoaID, Nome, CpfCnpj FROM Pessoa"
                                           " WHERE PessoaID = 7 or PessoaID < -1"
                                           " ORDER BY CASE WHEN CpfCnpj IS NULL THEN 0 ELSE 1 END, CpfCnpj"));
    return SqlStatement(QStringLiteral("SELECT b.Padrao, a.PessoaID, a.Nome, a.CpfCnpj"
                                       " FROM Pessoa a, Unidade_GrupoUsuario b"
                                       " WHERE (a.PessoaID = 7 or a.PessoaID < -1)"
                                       " AND a.PessoaID = b.PessoaID"
                                       " AND b.GrupoUsuarioID = ?"
                                       " ORDER BY CASE WHEN a.CpfCnpj IS NULL THEN 0 ELSE 1 END, a.CpfCnpj"),
                        {grupoUsuarioId});
}

} // namespace

ListaUnidades carregarUnidades(qint64 grupoUsuarioId)
{
    ListaUnidades lista;
    // Administrators skip Padrao, which their query does not select, so their first unit in
    // CpfCnpj order is chosen.
    const bool administrador = grupoUsuarioId == 1;
    Rows rows = bancoAtual().query(consultaUnidades(grupoUsuarioId));
    if (!rows.ok()) {
        lista.ok = false;
        lista.erro = rows.error();
        return lista;
    }
    int padrao = -1;
    while (rows.next()) {
        UnidadeOperacional unidade;
        unidade.pessoaId = gfNuloInteiro(rows.value(QStringLiteral("PessoaID")));
        unidade.texto = gfNuloTexto(rows.value(QStringLiteral("Nome"))) + QStringLiteral(" - ")
            + gfFormatarCPFCNPJ(gfNuloTexto(rows.value(QStringLiteral("CpfCnpj"))), kTipoPessoaJuridica);
        if (!administrador && gfNuloSimNao(rows.value(QStringLiteral("Padrao"))))
            padrao = static_cast<int>(lista.unidades.size()); // the last default wins
        lista.unidades.append(unidade);
    }
    // With no rows, selecionada stays -1. setCurrentIndex(-1) then leaves the list with nothing
    // selected, and unidadeSelecionada gives 0.
    if (!lista.unidades.isEmpty())
        lista.selecionada = padrao >= 0 ? padrao : 0;
    return lista;
}

void preencherListaUnidades(QComboBox* lista, const ListaUnidades& unidades)
{
    const QSignalBlocker quiet(lista); // filling is not the user's choice of unit
    lista->clear();
    for (const UnidadeOperacional& unidade : unidades.unidades)
        lista->addItem(unidade.texto, unidade.pessoaId);
    lista->setCurrentIndex(unidades.selecionada);
}

qint64 unidadeSelecionada(const QComboBox* lista)
{
    if (!lista || lista->currentIndex() < 0)
        return 0;
    return lista->currentData().toLongLong();
}

void definirListaUnidadesAtual(QComboBox* lista)
{
    g_lista = lista;
}

QComboBox* listaUnidadesAtual()
{
    return g_lista.data();
}

qint64 unidadeOperacionalAtual()
{
    // An installed list wins even when nothing is selected in it: the result is then 0, not the
    // fixed unit.
    if (g_lista)
        return unidadeSelecionada(g_lista.data());
    return g_unidadeFixa;
}

void definirUnidadeOperacionalFixa(qint64 pessoaId)
{
    g_unidadeFixa = pessoaId;
}

ListaUnidades recarregarListaUnidades()
{
    ListaUnidades unidades = carregarUnidades(sessao().grupoUsuarioId);
    // A failed read leaves the installed list as it was. The caller finds ok false and the error
    // in the returned value.
    if (g_lista && unidades.ok)
        preencherListaUnidades(g_lista.data(), unidades);
    return unidades;
}

QString mensagemSemUnidades()
{
    return QStringLiteral("Seu Grupo de Usuário não possui direitos de acesso a nenhuma Unidade Operacional. "
                          "Contacte o Administrador do Zelvarin ")
        + tituloSistema() + u'.';
}

QString tituloAcessoSistema()
{
    return QStringLiteral("Acesso ao Sistema");
}

} // namespace tarvelune
