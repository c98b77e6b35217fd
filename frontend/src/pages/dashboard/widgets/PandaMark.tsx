// A small panda face, drawn rather than taken from an emoji font, which not
// every computer has.
export function PandaMark() {
  return (
    <svg viewBox="0 0 24 24" width="20" height="20" aria-hidden="true">
      <circle cx="5.5" cy="6" r="3.5" fill="currentColor" />
      <circle cx="18.5" cy="6" r="3.5" fill="currentColor" />
      <circle cx="12" cy="13.5" r="9" fill="#fff" stroke="currentColor" strokeWidth="1.5" />
      <ellipse cx="8.3" cy="12.5" rx="2.2" ry="2.8" fill="currentColor" transform="rotate(-20 8.3 12.5)" />
      <ellipse cx="15.7" cy="12.5" rx="2.2" ry="2.8" fill="currentColor" transform="rotate(20 15.7 12.5)" />
      <ellipse cx="12" cy="17" rx="1.6" ry="1.1" fill="currentColor" />
    </svg>
  );
}
