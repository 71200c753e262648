#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>

class QComboBox;

namespace tarvelune {

// One operational unit as the unit list shows it: "Nome - 00.000.000/0000-00",
// with the unit's PessoaID as the entry's item data.
struct UnidadeOperacional {
    qint64 pessoaId = 0;
    QString texto;
};

// The units a user group may work in (all of them for the administrators'
// group 1), in CpfCnpj order, and the entry to select: the first for group 1;
// for other groups the last unit marked as the group's default, or the first
// when none is. `selecionada` is -1 when there is no unit.
struct ListaUnidades {
    QList<UnidadeOperacional> unidades;
    int selecionada = -1;
    bool ok = true;        // false when the query failed
    QString erro;          // the database's description of that failure
};

// Reads the units of the group from the current connection.
ListaUnidades carregarUnidades(qint64 grupoUsuarioId);

// Replaces the entries of the list with the units and selects the chosen one.
void preencherListaUnidades(QComboBox* lista, const ListaUnidades& unidades);

// The unit selected in a unit list (its item data); 0 when none is.
qint64 unidadeSelecionada(const QComboBox* lista);

// The main window's unit list, from which every window reads the operational
// unit it works in. The main window installs it (nullptr removes it).
void definirListaUnidadesAtual(QComboBox* lista);
QComboBox* listaUnidadesAtual();
// The selected unit of that list; without a list (tests, tools) the unit set
// below, 0 until one is set.
qint64 unidadeOperacionalAtual();
void definirUnidadeOperacionalFixa(qint64 pessoaId);
// Fills the installed list again for the session's group (after units were
// added or changed); the units read. Does nothing but read without a list.
ListaUnidades recarregarListaUnidades();

// "Seu Grupo de Usuário não possui direitos de acesso a nenhuma Unidade
// Operacional. ..." and the title of that box, for the caller that ends the program.
QString mensagemSemUnidades();
QString tituloAcessoSistema();

} // namespace tarvelune
