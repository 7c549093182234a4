-- data.mdb: the business database. Every table the program uses, with its delivered rows.
-- Tables are STRICT: a value of the wrong kind is refused, never stored as something else.
-- Texts whose entry box has a width carry a CHECK named <column>_length, so an over-long
-- text is refused (the data layer names the column in its message).

-- The revision of this file's tables and decimal list; raise it with every change of either,
-- so the data layer never reads a file by what it knew of an earlier one in its place.
PRAGMA user_version = 1;

-- Columns of exact decimals with four places (foreign amounts, rates), stored as INTEGER
-- counts of ten-thousandths; the data layer reads this list when it opens the file.
CREATE TABLE _decimals (
  tbl TEXT NOT NULL,
  col TEXT NOT NULL,
  PRIMARY KEY (tbl, col)
) STRICT, WITHOUT ROWID;

-- Contract table: one row per contract, found by its number agrin.
CREATE TABLE t1 (
  agrin         TEXT    CONSTRAINT agrin_length    CHECK (length(agrin) <= 6),
  companyn      TEXT    CONSTRAINT companyn_length CHECK (length(companyn) <= 50),
  name          TEXT,
  ckind         INTEGER,
  econ          TEXT    CONSTRAINT econ_length     CHECK (length(econ) <= 17),
  addr          TEXT    CONSTRAINT addr_length     CHECK (length(addr) <= 100),
  tel           TEXT    CONSTRAINT tel_length      CHECK (length(tel) <= 15),
  agriamo       INTEGER,
  -- Typed through a digits-only box of 15: a whole number that must hold 15 digits, which
  -- the four-place decimals cannot (they end at 922,337,203,685,477).
  agriamocur    INTEGER,
  agrid         TEXT    CONSTRAINT agrid_length    CHECK (length(agrid) <= 10),
  agrisd        TEXT    CONSTRAINT agrisd_length   CHECK (length(agrisd) <= 10),
  agried        TEXT    CONSTRAINT agried_length   CHECK (length(agried) <= 10),
  agrisu        TEXT    CONSTRAINT agrisu_length   CHECK (length(agrisu) <= 115),
  agridis       TEXT    CONSTRAINT agridis_length  CHECK (length(agridis) <= 115),
  preper        INTEGER,
  attn          TEXT    CONSTRAINT attn_length     CHECK (length(attn) <= 5),
  attn1         TEXT,
  attn2         TEXT,
  attn3         TEXT,
  attn4         TEXT,
  cpos          TEXT    CONSTRAINT cpos_length     CHECK (length(cpos) <= 1),
  cpostxt       TEXT    CONSTRAINT cpostxt_length  CHECK (length(cpostxt) <= 20),
  useraction    TEXT,
  timeaction    TEXT,
  dateaction    TEXT,
  sectionaction TEXT
) STRICT;
CREATE INDEX t1_agrin ON t1 (agrin);

-- Ledger table: one row per operation on a contract; every balance is a sum over it.
-- Every numeric column is NOT NULL DEFAULT 0: a row writes only the columns of its kind.
CREATE TABLE t2 (
  id            INTEGER PRIMARY KEY AUTOINCREMENT,
  agrin         TEXT    NOT NULL CONSTRAINT agrin_length CHECK (length(agrin) <= 6),
  statn         INTEGER NOT NULL DEFAULT 0,
  statd         TEXT    CONSTRAINT statd_length CHECK (length(statd) <= 10),
  statm         INTEGER NOT NULL DEFAULT 0,
  statmcur      INTEGER NOT NULL DEFAULT 0,
  other         INTEGER NOT NULL DEFAULT 0,
  vat           INTEGER NOT NULL DEFAULT 0,
  tax           INTEGER NOT NULL DEFAULT 0,
  insur         INTEGER NOT NULL DEFAULT 0,
  trust         INTEGER NOT NULL DEFAULT 0,
  ppay          INTEGER NOT NULL DEFAULT 0,
  apay          INTEGER NOT NULL DEFAULT 0,
  apayb         INTEGER NOT NULL DEFAULT 0,
  mapay         INTEGER NOT NULL DEFAULT 0,
  statdis       TEXT    CONSTRAINT statdis_length CHECK (length(statdis) <= 200),
  trans         TEXT    CONSTRAINT trans_length   CHECK (length(trans) <= 10),
  useraction    TEXT,
  timeaction    TEXT,
  dateaction    TEXT,
  sectionaction TEXT
) STRICT;
-- A contract's rows in ledger order with every column the ledger reports copy, so a
-- contract's whole ledger is read from this index alone (its rows lie all over the table);
-- it also serves every other look-up by contract number.
CREATE INDEX t2_flow ON t2 (agrin, id, statm, statmcur, other, vat, tax, insur, trust, ppay, apay,
  apayb, mapay, statn, statd, statdis);
-- A contract's amounts beside its number, so its balances are summed from this index alone.
CREATE INDEX t2_balances ON t2 (agrin, statm, statmcur, other, vat, tax, insur, trust, ppay, apay, apayb, mapay);
-- A contract's rows by date with their statement number and the amounts a period sums, so a
-- report over a period, and the seasonal export's pass over every contract, read a period's
-- rows from this index alone, contract after contract.
CREATE INDEX t2_dates ON t2 (agrin, statd, statn, statm, other, vat, tax);
-- The rows whose date is not one the calendar takes in the form yyyy/mm/dd (empty, odd or
-- impossible dates), few or none, so a period report finds them without reading the others.
CREATE INDEX t2_oddDates ON t2 (agrin, statd, statn) WHERE statd IS NULL OR NOT (
  statd GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND substr(statd, 1, 4) >= '1331'
  AND substr(statd, 6, 2) BETWEEN '01' AND '12' AND substr(statd, 9, 2) BETWEEN '01' AND '31');
INSERT INTO _decimals VALUES ('t2', 'statmcur');

-- Statement print table (work table of r1.rpt). agriamocur is the contract's, whole as in t1.
CREATE TABLE t3 (
  agrin      TEXT,
  apayb      INTEGER,
  companyn   TEXT,
  agried     TEXT,
  agriamo    INTEGER,
  agriamocur INTEGER,
  statn      INTEGER,
  statm      INTEGER,
  other      INTEGER,
  tax        INTEGER,
  insur      INTEGER,
  trust      INTEGER,
  ppay       INTEGER,
  apay       INTEGER,
  statdis    TEXT,
  mapay      INTEGER,
  vat        INTEGER,
  statd      TEXT,
  datec      TEXT,
  copn       TEXT,
  tegamo     INTEGER
) STRICT;

-- Voucher tables of the advance, on-account and good-performance return payments
-- (work tables of r2.rpt, r3.rpt, r4.rpt).
CREATE TABLE t4 (
  agrin    TEXT,
  companyn TEXT,
  agried   TEXT,
  agriamo  INTEGER,
  ppay     INTEGER,
  statdis  TEXT,
  statd    TEXT,
  cdate    TEXT,
  copn     TEXT
) STRICT;
CREATE TABLE t5 (
  agrin    TEXT,
  companyn TEXT,
  agried   TEXT,
  agriamo  INTEGER,
  apay     INTEGER,
  statdis  TEXT,
  statd    TEXT,
  cdate    TEXT,
  copn     TEXT
) STRICT;
CREATE TABLE t6 (
  agrin    TEXT,
  companyn TEXT,
  agried   TEXT,
  agriamo  INTEGER,
  trust    INTEGER,
  statdis  TEXT,
  statd    TEXT,
  cdate    TEXT,
  mtrust   TEXT,
  copn     TEXT
) STRICT;

-- Voucher tables of the payables settlement and the insurance return (r5.rpt, r6.rpt).
CREATE TABLE t7 (
  agrin    TEXT,
  companyn TEXT,
  agried   TEXT,
  agriamo  INTEGER,
  apayb    INTEGER,
  statdis  TEXT,
  statd    TEXT,
  cdate    TEXT,
  mapayb   TEXT,
  copn     TEXT
) STRICT;
CREATE TABLE t8 (
  agrin    TEXT,
  companyn TEXT,
  agried   TEXT,
  agriamo  INTEGER,
  insur    INTEGER,
  statdis  TEXT,
  statd    TEXT,
  cdate    TEXT,
  minsur   TEXT,
  copn     TEXT
) STRICT;

-- Ledger report table (work table of r7, r9, r10, r11, r12). In currency mode statm holds
-- a foreign amount and statt a running total of them, so both are decimals.
CREATE TABLE t9 (
  agrin    TEXT,
  companyn TEXT,
  agried   TEXT,
  agriamo  INTEGER,
  id       INTEGER,
  apayb    INTEGER,
  statn    INTEGER,
  statm    INTEGER,
  other    INTEGER,
  tax      INTEGER,
  insur    INTEGER,
  trust    INTEGER,
  ppay     INTEGER,
  apay     INTEGER,
  statdis  TEXT,
  mapay    INTEGER,
  vat      INTEGER,
  statd    TEXT,
  statt    INTEGER,
  datec    TEXT,
  startr   TEXT,
  endr     TEXT,
  copn     TEXT
) STRICT;
INSERT INTO _decimals VALUES ('t9', 'statm'), ('t9', 'statt');

-- Coefficient table: one row, the default rates in percent.
CREATE TABLE t10 (
  vat   INTEGER,
  trust INTEGER,
  insur INTEGER,
  tax   INTEGER
) STRICT;
INSERT INTO _decimals VALUES ('t10', 'vat'), ('t10', 'trust'), ('t10', 'insur'), ('t10', 'tax');
-- VAT 9, good performance 10, insurance 5, tax 3 (in ten-thousandths).
INSERT INTO t10 (vat, trust, insur, tax) VALUES (90000, 100000, 50000, 30000);

-- Contract list report table (work table of r8.rpt).
CREATE TABLE t12 (
  agrin    TEXT,
  companyn TEXT,
  agrisd   TEXT,
  agried   TEXT,
  agriamo  INTEGER,
  agridis  TEXT,
  datec    TEXT,
  copn     TEXT
) STRICT;

-- Company table: one row, the organisation's name and contact details.
CREATE TABLE t14 (
  pn    TEXT,
  cmeli TEXT,
  tel   TEXT,
  telha TEXT,
  addr  TEXT
) STRICT;
INSERT INTO t14 (pn, cmeli, tel, telha, addr) VALUES ('شركت', '-', '-', '-', '-');

-- Daily notes.
CREATE TABLE t15 (
  id   INTEGER PRIMARY KEY AUTOINCREMENT,
  date TEXT CONSTRAINT date_length CHECK (length(date) <= 10),
  note TEXT CONSTRAINT note_length CHECK (length(note) <= 99)
) STRICT;

