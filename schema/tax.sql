-- An empty tax-authority database as the seasonal export finds it: Pardakht_Detail only.
-- The identification columns take either the stored text or the number 0 (ANY keeps
-- each value as written, leading zeros included); the sums are double-precision.
CREATE TABLE Pardakht_Detail (
  P_LastNameSherkatName TEXT,
  P_EconomicNO          ANY,
  P_NationalCode        ANY,
  p_Tabeiat             INTEGER,
  P_Tell                ANY,
  P_Address             ANY,
  GharardadNumber       ANY,
  GharardadDate         ANY,
  GharardadSubject      TEXT,
  TotalPrice            ANY,
  SuratVaziatDate       ANY,
  SuratVaziatNumber     ANY,
  PardakhtDate          ANY,
  P_TypeCode            INTEGER,
  Nakhales              REAL,
  KhalesPrice           REAL,
  MaliatArzeshAfzoodeh  REAL,
  AvarezArzeshAfzoodeh  REAL,
  MaliatMaksooreh       REAL,
  StateCode             INTEGER,
  CityCode              INTEGER,
  SayerAvarez           INTEGER
) STRICT;
