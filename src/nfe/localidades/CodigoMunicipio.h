#pragma once
#include "common/outcome/Lido.h"
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"
#include "nfe/localidades/CodigosIBGE.h"

#include <QList>
#include <QString>

namespace tarvelune {
class Database;
class Escrita;
}

namespace tarvelune::nfe {

// The IBGE code of a state (11 for RO ... 53 for DF); 0 for an unknown UF.
int codigoIBGEdaUF(const QString& uf);

// A municipality code for a city of `uf`, as typed: 7 digits, the check
// digit right and the first two the state's code. Refused on "CodigoIBGE"
// with the message that says what to fix; Ok carries the code. An empty
// text is Ok with no code (the city's code removed).
[[nodiscard]] Resultado verificarCodigoMunicipio(const QString& digitado, const QString& uf);

// A city as the code window lists it.
struct CidadeIBGE {
    qint64 cidade = 0;
    QString nome;
    QString uf;
    qint64 codigo = 0; // 0: none
};

// The cities by name (only those without a code when asked; `filtro` keeps
// those whose name holds it).
Lido<QList<CidadeIBGE>> lerCidadesIBGE(Database& banco, bool somenteSemCodigo, const QString& filtro = {});
// One city; nothing when it does not exist.
Lido<std::optional<CidadeIBGE>> lerCidadeIBGE(Database& banco, qint64 cidade);

// The UF of a state (the cities' register chooses the state).
Lido<QString> ufDoEstado(Database& banco, qint64 estado);

// Gives the city its code in the document (0 removes it), checked against
// the city's UF as it is stored.
[[nodiscard]] Resultado escreverCodigoIBGE(Escrita& escrita, qint64 cidade, qint64 codigo);
// The codes of several cities, one document: all or none.
[[nodiscard]] Resultado gravarCodigosIBGE(const ContextoOperacao& contexto, const QList<CidadeIBGE>& cidades);

// The municipalities of a state in the national list, by name.
struct MunicipioIBGE {
    QString nome; // as the list keys it ("SAOJOSEDOSCAMPOS")
    qint64 codigo = 0;
};
QList<MunicipioIBGE> municipiosDaUF(const ListaMunicipios& lista, const QString& uf);

// At the program's start: when some city has no code, the installed list
// gives one to those it knows (preencherCodigosIBGE); a database whose
// cities all have one costs a single count. Ok carries how many got one.
[[nodiscard]] Resultado completarCodigosIBGE(Database& banco);

} // namespace tarvelune::nfe
