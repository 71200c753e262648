#pragma once
#include "schema/model/TableDef.h"

#include <QList>

// The tables of version 68 by group, each with its fixed rows. The model
// (schema/model/Schema.h) joins them into one catalogue.
namespace tarvelune::schema::tables {

QList<TableDef> partyTables();          // parties, localities, users, configuration, code tables
QList<FixedRowSet> partyRows();
QList<FixedRowSet> screenRows();        // Tela: the windows under permission control

QList<TableDef> itemTables();           // items, services, prices, taxes, currencies
QList<FixedRowSet> itemRows();

QList<TableDef> transactionTables();    // transactions, notes, stock, production
QList<FixedRowSet> transactionRows();
QList<FixedRowSet> layoutRows();        // CampoNota, TipoNotaCampoNota, CoordenadaNota

QList<TableDef> receivableTables();     // payment types, entries, accounts, commissions, contracts
QList<FixedRowSet> receivableRows();

QList<TableDef> workTables();           // per-workstation work tables and report tables

QList<TableDef> complementaryTables();  // beyond the version history: the electronic notes' data
QList<TableDef> completionTables();     // beyond the version history: the last complete schema seen

} // namespace tarvelune::schema::tables
