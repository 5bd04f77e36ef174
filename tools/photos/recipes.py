"""One recipe per place: which kind of scene shows the sight and how it is lit."""

TEST = {
    0: dict(kind='lighthouse', season='summer', weather='cumulus', sun=(35, -60)),
    1: dict(kind='palace', season='summer', weather='cumulus'),
    2: dict(kind='windmill', season='summer', weather='broken'),
    3: dict(kind='village', season='autumn', weather='clear'),
    4: dict(kind='castle_lake', season='spring', weather='cumulus'),
    5: dict(kind='beech_forest', season='spring', weather='clear'),
    6: dict(kind='chalk_cliff', season='summer', weather='clear'),
    7: dict(kind='dunes', season='summer', weather='cumulus'),
    8: dict(kind='harbour', season='summer', weather='clear'),
    9: dict(kind='church', season='winter', weather='overcast'),
}


def recipe(place):
    r = dict(TEST.get(place % 10))
    r.setdefault('seed', 4242 + 17 * place)
    r['place'] = place
    return r
