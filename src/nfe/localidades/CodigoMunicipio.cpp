/*
 * Checks, reads and writes the IBGE municipality codes that the NFeCidade table keeps for cities.
 * A typed code passes verificarCodigoMunicipio, and escreverCodigoIBGE repeats that check against
 * the UF as stored before it replaces the city's row. gravarCodigosIBGE runs several of those
 * writes inside one document. municipiosDaUF and completarCodigosIBGE work from the national list:
 * the first serves choosing a code by hand, and the second runs at start-up, opening a document
 * only when some city without a code can be matched.
 */
#include "nfe/localidades/CodigoMunicipio.h"

#include "common/sql/NullValues.h"
#include "common/sql/PadraoLike.h"
#include "common/sql/UnidadeTrabalho.h"
#include "nfe/chave/DigitosVerificadores.h"
#include "platform/db/Database.h"

#include <QHash>

#include <algorithm>

namespace tarvelune::nfe {

namespace {

// Every refusal here is tied to the field "CodigoIBGE".
Resultado recusa(const QString& mensagem) { return Resultado::recusado(QStringLiteral("CodigoIBGE"), mensagem); }

// Relies on the column order of kConsultaCidades (id, name, UF, code). The UF is trimmed and
// upper-cased so it matches the keys of codigoIBGEdaUF and of the list.
CidadeIBGE cidadeLida(const Rows& r)
{
    CidadeIBGE c;
    c.cidade = gfNuloInteiro(r.value(0));
    c.nome = gfNuloTexto(r.value(1)).trimmed();
    c.uf = gfNuloTexto(r.value(2)).trimmed().toUpper();
    c.codigo = gfNuloInteiro(r.value(3));
    return c;
}

// The LEFT JOINs keep cities that have no state or no NFeCidade row. Both readers append their own
// WHERE to this text.
const char* const kConsultaCidades =
    "SELECT c.CidadeID, c.Descricao, e.UF, n.CodigoIBGE FROM Cidade c LEFT JOIN Estado e ON e.EstadoID = c.EstadoID "
    "LEFT JOIN NFeCidade n ON n.CidadeID = c.CidadeID";

} // namespace

int codigoIBGEdaUF(const QString& uf)
{
    static const QHash<QString, int> codigos{
        {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17}, {"MA", 21}, {"PI", 22},
        {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32},
        {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
    // Case and spaces are ignored: " sp" gives 35, and an unknown or empty UF gives 0.
    return codigos.value(uf.trimmed().toUpper(), 0);
}

Resultado verificarCodigoMunicipio(const QString& digitado, const QString& uf)
{
    const QString texto = digitado.trimmed();
    if (texto.isEmpty())
        return Resultado::sucesso(0);
    // The checks run in this order so the message names the first problem: the shape, then the
    // check digit, then the city's UF, then the prefix.
    if (!somenteDigitos(texto, 7))
        return recusa(QStringLiteral("O código IBGE do município deve ter 7 dígitos."));
    const qint64 codigo = texto.toLongLong();
    if (!codigoIBGEValido(codigo))
        return recusa(QStringLiteral("O dígito verificador do código IBGE não confere."));
    const int estado = codigoIBGEdaUF(uf);
    if (estado == 0)
        return recusa(QStringLiteral("A cidade não tem a UF do estado: preencha-a no cadastro de estados."));
    // Integer division keeps the first two digits: 3512345 / 100000 is 35, so such a code only
    // passes for a city of SP.
    if (codigo / 100000 != estado)
        return recusa(QStringLiteral("O código %1 não é de um município de %2: o código de %2 começa por %3.")
                          .arg(texto, uf.trimmed().toUpper())
                          .arg(estado));
    return Resultado::sucesso(codigo);
}

Lido<QList<CidadeIBGE>> lerCidadesIBGE(Database& banco, bool somenteSemCodigo, const QString& filtro)
{
    // "WHERE 1 = 1" lets each optional condition start with AND.
    SqlStatement consulta(QString::fromLatin1(kConsultaCidades) + QStringLiteral(" WHERE 1 = 1"));
    if (somenteSemCodigo)
        consulta.append(" AND n.CidadeID IS NULL");
    if (!filtro.trimmed().isEmpty())
        consulta.append(QStringLiteral(" AND c.Descricao") + kFiltroPrefixo, {padraoContem(filtro.trimmed())});
    // Sorting by UF after the name puts cities that share a name but lie in different states next
    // to each other.
    consulta.append(" ORDER BY c.Descricao, e.UF");
    Rows r = banco.query(consulta);
    QList<CidadeIBGE> cidades;
    while (r.next())
        cidades.append(cidadeLida(r));
    // next() returns false both at the end and on an error, so the error is only checked after the
    // loop.
    if (!r.ok())
        return Lido<QList<CidadeIBGE>>::falha(r.error());
    return cidades;
}

Lido<std::optional<CidadeIBGE>> lerCidadeIBGE(Database& banco, qint64 cidade)
{
    Rows r = banco.query(SqlStatement(QString::fromLatin1(kConsultaCidades) + QStringLiteral(" WHERE c.CidadeID = ?"),
                                      {cidade}));
    // When no row comes back, ok() separates a failed read from a city that does not exist, which
    // gives an empty optional.
    if (r.next())
        return std::optional<CidadeIBGE>(cidadeLida(r));
    if (!r.ok())
        return Lido<std::optional<CidadeIBGE>>::falha(r.error());
    return std::optional<CidadeIBGE>();
}

Lido<QString> ufDoEstado(Database& banco, qint64 estado)
{
    Rows r = banco.query(SqlStatement("SELECT UF FROM Estado WHERE EstadoID = ?", {estado}));
    if (r.next())
        return gfNuloTexto(r.value(0)).trimmed().toUpper();
    if (!r.ok())
        return Lido<QString>::falha(r.error());
    return QString();
}

Resultado escreverCodigoIBGE(Escrita& escrita, qint64 cidade, qint64 codigo)
{
    // The code is checked against the city as it is stored now. A city removed in the meantime is
    // refused with kRegistroRemovido.
    if (codigo != 0) {
        const Lido<std::optional<CidadeIBGE>> lida = lerCidadeIBGE(escrita.banco(), cidade);
        if (!lida)
            return Resultado::falhaGravacao(lida.erro());
        if (!*lida)
            return Resultado::recusado(QString(), kRegistroRemovido);
        if (Resultado r = verificarCodigoMunicipio(QString::number(codigo), (*lida)->uf); !r.ok())
            return r;
    }
    // Deleting first turns the write into a replace. A code of 0 stops right after, with the row
    // gone.
    if (Resultado r = escrita.executar(SqlStatement("DELETE FROM NFeCidade WHERE CidadeID = ?", {cidade})); !r.ok())
        return r;
    if (codigo == 0)
        return Resultado::sucesso(cidade);
    return comChave(escrita.executar(SqlStatement("INSERT INTO NFeCidade (CidadeID, CodigoIBGE) VALUES (?, ?)",
                                                  {cidade, codigo})),
                    cidade);
}

Resultado gravarCodigosIBGE(const ContextoOperacao& contexto, const QList<CidadeIBGE>& cidades)
{
    return gravarDocumento(contexto, [&](Escrita& escrita) -> Resultado {
        for (const CidadeIBGE& c : cidades)
            if (Resultado r = escreverCodigoIBGE(escrita, c.cidade, c.codigo); !r.ok()) {
                // Refusals get the city's name and UF in front, e.g. "Campinas (SP): O dígito
                // verificador do código IBGE não confere.". Other results keep their own message.
                if (!r.mensagem.isEmpty() && r.situacao == Situacao::Recusado)
                    r.mensagem = QStringLiteral("%1 (%2): %3").arg(c.nome, c.uf, r.mensagem);
                return r;
            }
        return Resultado::sucesso(cidades.size());
    });
}

QList<MunicipioIBGE> municipiosDaUF(const ListaMunicipios& lista, const QString& uf)
{
    // The "|" makes the match exact on the UF: "SP|" takes "SP|CAMPINAS" and leaves "CAMPINAS".
    const QString prefixo = uf.trimmed().toUpper() + u'|';
    QList<MunicipioIBGE> municipios;
    for (auto m = lista.cbegin(); m != lista.cend(); ++m)
        if (m.key().startsWith(prefixo))
            municipios.append({m.key().mid(prefixo.size()), m.value()});
    // The list is a hash with no order, so the names are sorted here.
    std::sort(municipios.begin(), municipios.end(),
              [](const MunicipioIBGE& a, const MunicipioIBGE& b) { return a.nome < b.nome; });
    return municipios;
}

Resultado completarCodigosIBGE(Database& banco)
{
    Rows r = banco.query(SqlStatement(
        "SELECT COUNT(*) FROM Cidade WHERE CidadeID NOT IN (SELECT CidadeID FROM NFeCidade)", {}));
    if (!r.next())
        return Resultado::falhou(QStringLiteral("Os códigos IBGE das cidades não puderam ser lidos."), r.error());
    const qint64 semCodigo = gfNuloInteiro(r.value(0));
    // Releases the count's result before the list is read and anything is written.
    r = Rows();
    if (semCodigo == 0)
        return Resultado::sucesso(0);
    const Lido<ListaMunicipios> lista = lerListaMunicipios();
    if (!lista)
        return Resultado::falhou(lista.erro());
    // Cities the list does not know stay without a code at every start: they
    // cost a read, never a write (which could wait for another workstation's).
    const Lido<QList<CidadeIBGE>> semCodigoLidas = lerCidadesIBGE(banco, true);
    if (!semCodigoLidas)
        return Resultado::falhou(QStringLiteral("Os códigos IBGE das cidades não puderam ser lidos."), semCodigoLidas.erro());
    // Builds the same key as preencherCodigosIBGE, from the UF and the normalized name. A start
    // where only unknown cities lack a code therefore opens no document.
    const bool algumaConhecida = std::any_of(semCodigoLidas->cbegin(), semCodigoLidas->cend(), [&](const CidadeIBGE& c) {
        return lista->contains(c.uf + u'|' + nomeMunicipioNormalizado(c.nome));
    });
    if (!algumaConhecida)
        return Resultado::sucesso(0);
    ContextoOperacao contexto;
    // A tool's write on the program's connection: no user yet, no unit's rows.
    contexto.banco = &banco;
    contexto.permissao = PermissaoTela::Gravacao;
    return preencherCodigosIBGE(contexto, *lista);
}

} // namespace tarvelune::nfe
