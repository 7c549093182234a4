-- l.mdb: users with their rights, and the activity log. The file's database password is
-- added by the tool that makes it (a verifier in the data layer's own table).

-- Users: the name and password compared exactly; each right 0 (denied) or 1 (granted).
CREATE TABLE t1 (
  id     INTEGER PRIMARY KEY AUTOINCREMENT,
  user   TEXT,
  pass   TEXT,
  info   INTEGER NOT NULL DEFAULT 0,
  pay    INTEGER NOT NULL DEFAULT 0,
  report INTEGER NOT NULL DEFAULT 0,
  tools  INTEGER NOT NULL DEFAULT 0
) STRICT;
-- Delivered user; the README asks to change its password.
INSERT INTO t1 (user, pass, info, pay, report, tools) VALUES ('Admin', 'admin', 1, 1, 1, 1);

-- Activity log: who opened which contract on which screen, when; only ever appended to.
CREATE TABLE t2 (
  user  TEXT,
  agri  TEXT CONSTRAINT agri_length CHECK (length(agri) <= 6),
  dater TEXT,
  timer TEXT,
  form  TEXT,
  tools TEXT
) STRICT;
