// Every test starts from empty storage and no bridge.
beforeEach(() => {
  localStorage.clear();
});
